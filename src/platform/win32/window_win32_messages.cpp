#include "platform/win32/window_win32_form.h"

namespace uninstall {

void Win32Window::ProcessPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      loopEnded_ = true;
      continue;
    }
    if (HandleKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Enter, Esc and Tab, down and up, anywhere in the form, go to the program before the control
// with the focus sees them. Keys with Alt held stay system keys (Alt+F4, Alt+Tab).
bool Win32Window::HandleKey(const MSG& message) {
  const UINT type = message.message;
  if (type != WM_KEYDOWN && type != WM_KEYUP && type != WM_SYSKEYDOWN && type != WM_SYSKEYUP) {
    return false;
  }
  if ((type == WM_SYSKEYDOWN || type == WM_SYSKEYUP) && (message.lParam & (1 << 29))) return false;
  if (!events_ || !form_ || (message.hwnd != form_ && !IsChild(form_, message.hwnd))) return false;
  Key key;
  switch (message.wParam) {
    case VK_RETURN:
      key = Key::Enter;
      break;
    case VK_ESCAPE:
      key = Key::Escape;
      break;
    case VK_TAB:
      key = Key::Tab;
      break;
    default:
      return false;
  }
  const bool down = type == WM_KEYDOWN || type == WM_SYSKEYDOWN;
  return events_->OnKey(key, down, GetKeyState(VK_SHIFT) < 0);
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (self && self->OnMessage(hwnd, message, wParam, lParam, result)) return result;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Win32Window::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
  if (hwnd == form_ && OnFormMessage(message, wParam, lParam, result)) return true;
  const std::optional<ControlId> control = ControlOf(hwnd);
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      result = OnControlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
      return result != 0;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED || !lParam) return false;
      OnClick(reinterpret_cast<HWND>(lParam));
      return true;
    case WM_ERASEBKGND:
      if (!control) return false;
      if (!IsKind(*control, ControlKind::PaintBox)) {
        RECT client = {};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, Brush(records_[*control].color));
      }
      result = 1;
      return true;
    case WM_PAINT:
      if (!control || !IsKind(*control, ControlKind::PaintBox)) return false;
      PaintBoxPaint(hwnd, *control);
      return true;
    case WM_PRINTCLIENT:  // a picture of the paint box, for PrintWindow and screen readers
      if (!control || !IsKind(*control, ControlKind::PaintBox)) return false;
      PaintContent(*control, reinterpret_cast<HDC>(wParam));
      return true;
    default:
      return false;
  }
}

bool Win32Window::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE: {
      // Never destroyed from here: a close the program accepts ends the message loop.
      bool accept = true;
      if (events_) events_->OnCloseRequest(accept);
      if (accept) PostQuitMessage(0);
      return true;
    }
    case WM_GETMINMAXINFO:
      if (fixedSize_.cx <= 0) return false;
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {fixedSize_.cx, fixedSize_.cy};
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {fixedSize_.cx, fixedSize_.cy};
      return true;
    case WM_NCHITTEST:
      result = DefWindowProcA(form_, message, wParam, lParam);
      if ((result >= HTLEFT && result <= HTBOTTOMRIGHT) || result == HTSIZE) result = HTBORDER;
      return true;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return true;
    default:
      return false;
  }
}

// Like a dialog, the form gives the focus back to the control that had it when it is activated
// again (after the message box, or after another program was in front).
void Win32Window::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    savedFocus_ = Focus();
    return;
  }
  if (HIWORD(wParam)) return;  // minimized
  if (savedFocus_ != kFormId && IsVisible(savedFocus_) && IsEnabled(savedFocus_)) {
    ::SetFocus(Hwnd(savedFocus_));
  } else {
    ::SetFocus(form_);
    FocusFirstTabStop();
  }
}

void Win32Window::OnClick(HWND button) {
  const std::optional<ControlId> control = ControlOf(button);
  // Only a control the user could click: a click posted to a disabled button is ignored.
  if (!control || !events_ || !IsWindowEnabled(button) || !IsVisible(*control)) return;
  const ControlKind kind = DescriptionOf(*control).kind;
  if (kind == ControlKind::PushButton || kind == ControlKind::CheckBox) events_->OnClick(*control);
}

LRESULT Win32Window::OnControlColor(HWND child, HDC dc) {
  const std::optional<ControlId> control = ControlOf(child);
  if (!control) return 0;
  const Record& record = records_[*control];
  if (record.description.transparent) {
    PaintBeneath(*control, dc);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  SetBkColor(dc, ToColorRef(record.color));
  return reinterpret_cast<LRESULT>(Brush(record.color));
}

}  // namespace uninstall
