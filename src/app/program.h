#pragma once
#include "platform/components.h"
#include "platform/services.h"
#include "platform/top_level_windows.h"

namespace uninstall {

// The whole program over the given services: builds the window (whose last step is the start-up
// sequence), shows it on the WelcomePage, runs the message loop and ends with exit code 0.
void RunUninstaller(Services& services, ComponentLayer& layer, TopLevelWindows& topLevelWindows);

}  // namespace uninstall
