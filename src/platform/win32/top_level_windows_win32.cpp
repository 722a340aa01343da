/*
 * Walks and addresses the system's top-level windows for TopLevelWindows, turning WindowHandle
 * values into HWNDs and back with no checks of its own.
 */
#include "platform/win32/top_level_windows_win32.h"

#include <windows.h>

namespace uninstall {
namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace

WindowHandle Win32TopLevelWindows::FindByCaption(const std::string& caption) {
  return FromHwnd(FindWindowA(nullptr, caption.c_str()));
}

WindowHandle Win32TopLevelWindows::First(WindowHandle from) {
  return FromHwnd(GetWindow(ToHwnd(from), GW_HWNDFIRST));
}

WindowHandle Win32TopLevelWindows::Next(WindowHandle window) {
  return FromHwnd(GetWindow(ToHwnd(window), GW_HWNDNEXT));
}

std::string Win32TopLevelWindows::Caption(WindowHandle window) {
  char buffer[128] = {};
  // Captions longer than 127 characters come back cut off, since the buffer keeps one byte for the
  // terminator. An invalid window or a failure gives an empty text.
  const int length = GetWindowTextA(ToHwnd(window), buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

bool Win32TopLevelWindows::BelongsToThisProcess(WindowHandle window) {
  DWORD process = 0;
  GetWindowThreadProcessId(ToHwnd(window), &process);
  return process != 0 && process == GetCurrentProcessId();
}

void Win32TopLevelWindows::PostQuit(WindowHandle window) {
  PostMessageA(ToHwnd(window), WM_QUIT, 0, 0);
}

}  // namespace uninstall
