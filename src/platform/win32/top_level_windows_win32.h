/*
 * Windows implementation of TopLevelWindows, where a WindowHandle carries an HWND and each call
 * goes straight to the system.
 */
#pragma once
#include "platform/top_level_windows.h"

namespace uninstall {

class Win32TopLevelWindows : public TopLevelWindows {
 public:
  WindowHandle FindByCaption(const std::string& caption) override;
  WindowHandle First(WindowHandle from) override;
  WindowHandle Next(WindowHandle window) override;
  std::string Caption(WindowHandle window) override;
  bool BelongsToThisProcess(WindowHandle window) override;
  void PostQuit(WindowHandle window) override;
};

}  // namespace uninstall
