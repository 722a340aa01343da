#pragma once
#include "engine/run_context.h"

namespace uninstall {

// The whole removal, started from the progress page: deletes the installed script, runs the nine
// phases with one progress step per item, deletes the script copy, opens the offered target when
// ticked, and turns the window into the finished page. Returns when that page shows.
void RunUninstall(RunContext& run);

// The last step of the run: the finished page, its controls changed in a fixed order.
void ShowFinishedPage(Window& window, const SettingsTable& settings);

}  // namespace uninstall
