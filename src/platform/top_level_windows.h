#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A top-level window of any process; 0 means none.
using WindowHandle = uintptr_t;

// The top-level windows of the desktop, for asking the installed application to quit.
class TopLevelWindows {
 public:
  virtual ~TopLevelWindows() = default;
  // FindWindowA(NULL, caption): the first window whose caption equals it, as the system compares.
  virtual WindowHandle FindByCaption(const std::string& caption) = 0;
  // GetWindow(from, GW_HWNDFIRST): the top of the Z order.
  virtual WindowHandle First(WindowHandle from) = 0;
  // GetWindow(window, GW_HWNDNEXT).
  virtual WindowHandle Next(WindowHandle window) = 0;
  // GetWindowTextA with a buffer of 128 bytes: at most 127 characters, "" without caption.
  virtual std::string Caption(WindowHandle window) = 0;
  // GetWindowThreadProcessId: true for the windows of this very process (the wizard, and the
  // helper windows that the system makes for it, such as those of the input method).
  virtual bool BelongsToThisProcess(WindowHandle window) = 0;
  // PostMessageA(window, WM_QUIT, 0, 0); result ignored.
  virtual void PostQuit(WindowHandle window) = 0;
};

}  // namespace uninstall
