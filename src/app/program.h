#pragma once
#include "platform/components.h"
#include "platform/services.h"
#include "platform/top_level_windows.h"

namespace uninstall {

// The whole program over the given services: builds the hidden window, runs the start-up
// sequence, applies the settings, closes the running application, shows the window on the
// WelcomePage, runs the message loop and ends with exit code 0.
void RunUninstaller(Services& services, ComponentLayer& layer, TopLevelWindows& topLevelWindows);

}  // namespace uninstall
