#pragma once

#include <windows.h>

namespace uninstall {

// The log list takes a line, pages down and processes messages for every item of a run, far
// faster than a list view can repaint itself and its scroll bar. Once this is installed on a
// report list view, the list holds its painting while lines arrive and shows them at most a few
// times a second: the lines are inserted at once, and the page-down requests that arrive while
// painting is held are counted and applied together when it is let go. Anything else that
// reaches the list (input, the user's scrolling, a query of the top line, a paint request from
// outside) lets painting go first, so the list is never seen in a state it could not have had.
void CoalesceListPainting(HWND list);

// Lets held painting go at once: before the list is hidden, shown or read by its owner, and
// before the program sleeps or waits, when the timer could not do it.
void SettleListPainting(HWND list);

}  // namespace uninstall
