#pragma once
#include "platform/components.h"

namespace uninstall {

// Waits for messages and processes them until a WM_QUIT has been taken, then destroys the
// window. The caller shows the window first.
void RunMessageLoop(ComponentLayer& layer);

}  // namespace uninstall
