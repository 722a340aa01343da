#pragma once
#include "engine/run_context.h"

namespace uninstall {

// The end of every item of every phase: one progress step, then the window's messages.
void FinishItem(RunContext& run);

// The nine phases in their fixed order (kPhases); each reads its count just before it starts
// and does nothing when the count is 0 or less.
void RunAllPhases(RunContext& run);

}  // namespace uninstall
