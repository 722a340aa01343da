/*
 * Carries out each per-control operation by looking up the control's window in records_ and making
 * the matching Win32 call or sending the control message. Lookups go both ways: Hwnd maps an id to
 * its window, and ControlOf scans records_ to map a window back to its id. Hiding or disabling a
 * control ends with KeepFocusInForm, so that the keyboard focus stays inside the active form. A
 * report list has its held painting settled before its visibility is read or changed. Brushes for
 * RGB colours are cached in brushes_, which only DestroyForm frees.
 */
#include "platform/win32/window_win32_form.h"

#include <commctrl.h>

#include "platform/win32/log_list_win32.h"
#include "platform/win32/progress_bar_win32.h"

namespace uninstall {

// A null handle returns before the scan, so records that have no window (hwnd still null) can
// never match. Otherwise the index of the first matching record is the id.
std::optional<ControlId> Win32Window::ControlOf(HWND hwnd) const {
  if (!hwnd) return std::nullopt;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].hwnd == hwnd) return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

// System colour values use the shared system brushes, which are neither cached nor deleted. Each
// RGB colour gets one solid brush, kept in brushes_ until DestroyForm. If CreateSolidBrush fails,
// null is returned and nothing is cached, so the next call tries again.
HBRUSH Win32Window::Brush(int32_t color) {
  if (IsSystemColorValue(color)) return GetSysColorBrush(SystemColorIndex(color));
  for (const ColorBrush& known : brushes_)
    if (known.color == color) return known.brush;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  if (brush) brushes_.push_back({color, brush});
  return brush;
}

RECT Win32Window::RectInParent(ControlId control) const {
  HWND hwnd = Hwnd(control);
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  // The form's rectangle stays in screen coordinates. A control's rectangle is mapped into its
  // parent's client coordinates, which is the frame that SetWindowPos uses for a child.
  if (control != kFormId) {
    // The two corners of the RECT are passed as two POINTs.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

void Win32Window::SetText(ControlId control, const std::string& text) {
  SetWindowTextA(Hwnd(control), text.c_str());
  // A fitToText control is resized to its new text. The form is never resized by its caption.
  if (DescriptionOf(control).fitToText && control != kFormId) Fit(control);
}

std::string Win32Window::Text(ControlId control) {
  HWND hwnd = Hwnd(control);
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return std::string();
  // The buffer has room for the terminator. The result is then cut to the count actually copied,
  // which can be less than the reported length. Example: "Next" gives length 4, a 5-byte buffer, 4
  // bytes copied, and the result "Next".
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(hwnd, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

// The control's own visibility, whether or not its parents are shown.
bool Win32Window::IsVisible(ControlId control) {
  // As in SetVisible, a report list's held painting is settled first, so that the style bit read
  // here is the one it keeps.
  if (IsKind(control, ControlKind::ReportList)) SettleListPainting(Hwnd(control));
  return (GetWindowLongA(Hwnd(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Window::SetVisible(ControlId control, bool visible) {
  // Held painting would otherwise bring back the visibility it was held with.
  if (IsKind(control, ControlKind::ReportList)) SettleListPainting(Hwnd(control));
  ShowWindow(Hwnd(control), visible ? SW_SHOW : SW_HIDE);
  // Hiding can leave no window with the focus. KeepFocusInForm puts it back on the form.
  if (!visible) KeepFocusInForm();
}

void Win32Window::Show(ControlId control) {
  if (control == kFormId) {
    ShowWindow(form_, SW_SHOWNORMAL);
    SetForegroundWindow(form_);
    // Focus() returns kFormId when no recorded control holds the focus, and only then is the first
    // tab stop focused.
    if (Focus() == kFormId) FocusFirstTabStop();
    UpdateWindow(form_);
    return;
  }
  ShowWindow(Hwnd(control), SW_SHOW);
  SetForegroundWindow(form_);
  // The focus moves only to an enabled control. A disabled one is shown and the form is raised,
  // but the focus stays where it was.
  if (IsEnabled(control)) ::SetFocus(Hwnd(control));
}

void Win32Window::SetEnabled(ControlId control, bool enabled) {
  EnableWindow(Hwnd(control), enabled ? TRUE : FALSE);
  if (!enabled) KeepFocusInForm();
}

// A control that is hidden or disabled loses the focus, and the system may leave none: keys
// then arrive as system keys or nowhere. The form keeps it so that Esc still reaches the window.
void Win32Window::KeepFocusInForm() {
  // Does nothing while another window is active, so the focus is never taken from another program
  // or from a message box.
  if (!form_ || GetActiveWindow() != form_) return;
  HWND focus = GetFocus();
  if (!focus || (focus != form_ && !IsChild(form_, focus))) ::SetFocus(form_);
}

void Win32Window::SetLeft(ControlId control, int32_t left) {
  // The current top is read in parent coordinates and kept, so only the horizontal position
  // changes. SetTop below does the same for the left edge.
  const RECT rect = RectInParent(control);
  SetWindowPos(Hwnd(control), nullptr, left, rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetTop(ControlId control, int32_t top) {
  const RECT rect = RectInParent(control);
  SetWindowPos(Hwnd(control), nullptr, rect.left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Window::IsChecked(ControlId box) {
  return SendMessageA(Hwnd(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Window::SetChecked(ControlId box, bool checked) {
  SendMessageA(Hwnd(box), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32Window::SetProgressRange(ControlId bar, int32_t maximum) {
  // The minimum is always 0 (wParam); only the maximum is set.
  SendMessageA(Hwnd(bar), PBM_SETRANGE32, 0, maximum);
}

int32_t Win32Window::ProgressMaximum(ControlId bar) {
  // FALSE asks for the high limit, and the null lParam means no PBRANGE structure is filled.
  return static_cast<int32_t>(SendMessageA(Hwnd(bar), PBM_GETRANGE, FALSE, 0));
}

int32_t Win32Window::ProgressPosition(ControlId bar) {
  return static_cast<int32_t>(SendMessageA(Hwnd(bar), PBM_GETPOS, 0, 0));
}

void Win32Window::SetProgressPosition(ControlId bar, int32_t position) {
  SendMessageA(Hwnd(bar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void Win32Window::AppendLogItem(ControlId control, const std::string& text) {
  HWND list = Hwnd(control);
  // The list view takes a non-const char pointer, so the item gets a private copy rather than the
  // caller's const string.
  std::string copy = text;  // the item takes a writable pointer
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  // The index equals the current item count, so the new item always goes after the last one.
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = &copy[0];
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void Win32Window::ScrollLogPageDown(ControlId list) {
  // Scrolls as a click below the thumb would, without changing the selection.
  SendMessageA(Hwnd(list), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
}

// Painted here, not by a message: the caller is about to sleep or block, and pumping could run
// a close request in the middle of its step.
void Win32Window::ShowProgressNow() {
  // Only report lists and progress bars are settled and repainted; every other kind is skipped by
  // the continue. RDW_UPDATENOW paints the pending invalid areas synchronously.
  for (ControlId control : created_) {
    HWND hwnd = Hwnd(control);
    if (IsKind(control, ControlKind::ReportList)) {
      SettleListPainting(hwnd);
    } else if (IsKind(control, ControlKind::ProgressBar)) {
      SettleProgressBar(hwnd);
    } else {
      continue;
    }
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

bool Win32Window::AskYesNo(const std::string& text, const std::string& caption) {
  // The box is owned by the form. Any result but IDYES, including a failure, counts as No.
  return MessageBoxA(form_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

void Win32Window::SetBackground(ControlId control, int32_t color) {
  HWND hwnd = Hwnd(control);
  // The colour is stored first, because erasing and OnControlColor read it from the record. A
  // report list paints its own background, so it also receives the colour as its background and
  // text background.
  records_[control].color = color;
  if (IsKind(control, ControlKind::ReportList)) {
    SendMessageA(hwnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
    SendMessageA(hwnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

Extent Win32Window::SizeOf(ControlId control) {
  RECT rect = {};
  GetWindowRect(Hwnd(control), &rect);
  // This is the outer window size, borders included, not the client area.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

ControlId Win32Window::Focus() {
  // Walks up from the focused window to the first recorded ancestor, so a focused inner child
  // counts as its control. The walk stops at the form or at a null parent, and both return
  // kFormId.
  for (HWND focus = GetFocus(); focus && focus != form_; focus = GetParent(focus)) {
    if (const std::optional<ControlId> control = ControlOf(focus)) return *control;
  }
  return kFormId;
}

void Win32Window::SetFocus(ControlId control) {
  // A hidden or disabled control is silently not focused.
  if (IsVisible(control) && IsEnabled(control)) ::SetFocus(Hwnd(control));
}

void Win32Window::FocusFirstTabStop() {
  // Picks the first tab stop in creation order, not window order. If none is visible and enabled,
  // the focus is left unchanged.
  for (ControlId control : created_) {
    if (DescriptionOf(control).tabStop && IsVisible(control) && IsEnabled(control)) {
      ::SetFocus(Hwnd(control));
      return;
    }
  }
}

}  // namespace uninstall
