#pragma once
#include <string>

#include "script/settings.h"
#include "tools/plan/model.h"
#include "tools/plan/run.h"
#include "tools/plan/script_index.h"

namespace uninstall::builder {

// What is probably a mistake in a script: settings whose values the uninstaller reads
// differently than they look, counts that differ from the sections present, items that will be
// read as empty or never read, duplicates, relative paths, climbs and tree removals that reach
// folders shared with other applications, registry roots and removal kinds that do nothing, and
// progress accounting that does not match. Appends to plan->warnings.
void AddWarnings(const ScriptIndex& script, const SettingsTable& settings, const SimulatedRun& run,
                 Plan* plan);

// Checks of single values, shared by the checks of settings and of items.

// An optional sign and decimal digits within 32 bits: the text converts to what it says.
bool IsCleanInteger(const std::string& text);
// `label` followed by why the text converts differently than it reads; "" when it does not.
std::string IntegerProblem(const std::string& label, const std::string& text);

// The warnings about the items of the phases (paths, duplicates, climbs, kinds, roots).
void AddItemWarnings(const ScriptIndex& script, Plan* plan);

}  // namespace uninstall::builder
