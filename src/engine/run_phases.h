#pragma once
#include "engine/run_context.h"

namespace uninstall {

// The end of every item of every phase: one progress step, then the window's messages.
void FinishItem(RunContext& run);

// The nine phases in their fixed order; each reads its count just before it starts and does
// nothing when the count is 0 or less.
void RunAllPhases(RunContext& run);

void RunProgramsPhase(RunContext& run, Setting countSetting, char letter);
void UnregisterPhase(RunContext& run);
void IniPhase(RunContext& run);
void FilePhase(RunContext& run);
void FolderPhase(RunContext& run);
void RegistryPhase(RunContext& run);
void ExtraPhase(RunContext& run);

}  // namespace uninstall
