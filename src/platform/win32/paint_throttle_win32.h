#pragma once

#include <windows.h>

namespace uninstall {

// The progress bar repaints itself at once on every change of position, and a run changes it
// for every item. Once this is installed on a control, the control paints at most ten times a
// second: a paint request that comes sooner is put off, and the control is repainted whole when
// its time comes. What the control holds is never delayed, only what it shows.
void ThrottleRepainting(HWND control);

}  // namespace uninstall
