#include "quiet_log_window.h"

#include <windows.h>

namespace uninstall {
namespace bench {
namespace {

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControlId(HWND child, LPARAM data) {
  ControlSearch* search = reinterpret_cast<ControlSearch*>(data);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

QuietLogWindow::QuietLogWindow(ComponentLayer& inner, uint32_t intervalMs)
    : inner_(inner), intervalMs_(intervalMs) {}

void QuietLogWindow::LetPaint(bool paint) {
  if (list_ == 0) {
    // Looked up at first use: the form does not exist yet when this wrapper is made.
    ControlSearch search{100 + static_cast<int>(Control::LogList), nullptr};
    EnumChildWindows(reinterpret_cast<HWND>(inner_.FormHandle()), MatchControlId,
                     reinterpret_cast<LPARAM>(&search));
    list_ = reinterpret_cast<uintptr_t>(search.found);
  }
  if (painting_ == paint || list_ == 0) return;
  SendMessageA(reinterpret_cast<HWND>(list_), WM_SETREDRAW, paint ? TRUE : FALSE, 0);
  painting_ = paint;
}

void QuietLogWindow::SetVisible(Control control, bool visible) {
  // The finished page hides the list; it goes back to painting first.
  if (control == Control::LogList) LetPaint(true);
  inner_.SetVisible(control, visible);
}

void QuietLogWindow::AppendLogItem(const std::string& text) {
  LetPaint(false);
  inner_.AppendLogItem(text);
}

void QuietLogWindow::ScrollLogPageDown() {
  inner_.ScrollLogPageDown();
  // The interval runs from the end of the last repaint request, so a slow repaint cannot make
  // every line repaint.
  if (intervalMs_ == 0 || Milliseconds(Now() - lastLetGo_) >= intervalMs_) {
    LetPaint(true);
    lastLetGo_ = Now();
  }
}

}  // namespace bench
}  // namespace uninstall
