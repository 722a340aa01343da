#pragma once
#include "engine/run_context.h"

namespace uninstall {

// The whole removal, started from the progress page: deletes the installed script, runs the nine
// phases with one progress step per item, deletes the script copy, opens the offered target when
// ticked, and shows the last line and the full bar through a pause. The window's owner then
// turns to its finished page.
void RunUninstall(RunContext& run);

}  // namespace uninstall
