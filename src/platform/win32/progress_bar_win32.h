#pragma once

#include <windows.h>

namespace uninstall {

// The progress bar repaints itself at once on every change of position, and a run changes it
// for every item. Once this is installed on a progress bar, a new position inside the bar's range
// that comes less than a tenth of a second after the bar last showed one is kept and answered
// for at once, and handed to the bar (which shows it) when that tenth is over. Anything else that
// reaches the bar hands the kept position over first.
void PaceProgressBar(HWND bar);

// Hands a kept position to the bar at once: before the program sleeps or waits, when the timer
// could not do it.
void SettleProgressBar(HWND bar);

}  // namespace uninstall
