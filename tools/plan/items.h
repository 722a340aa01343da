#pragma once
#include <vector>

#include "script/settings.h"
#include "tools/plan/model.h"
#include "tools/plan/run.h"
#include "tools/plan/script_index.h"

namespace uninstall::builder {

// Reads every item of the nine phases with the uninstaller's own readers, as many as the counts
// of `planned` say, and notes what an installation of those items leaves on the machine.
void ReadPhases(const ScriptIndex& script, const SettingsTable& planned,
                std::vector<PlanPhase>* phases, Installation* installation);

}  // namespace uninstall::builder
