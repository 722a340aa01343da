#pragma once
#include <string>

#include "engine/run_context.h"
#include "platform/system.h"
#include "platform/window.h"

namespace uninstall {

// Appends one line to the log list and keeps the window alive around it. Small runs (a progress
// maximum below 96) pause briefly per line so that the user can follow them.
void AddLogLine(Window& window, const RunControls& controls, System& system,
                const std::string& text);

}  // namespace uninstall
