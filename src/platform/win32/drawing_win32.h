#pragma once
#include <memory>

#include "platform/drawing.h"

namespace uninstall {

// Drawing on one paint's device context (an HDC, passed as void* so that this header needs no
// system header). Whatever the paint leaves unreleased is released when the object goes.
std::unique_ptr<Drawing> CreateWin32Drawing(void* dc);

}  // namespace uninstall
