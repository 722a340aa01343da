#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/top_level_windows.h"

namespace uninstall {

// Top-level windows in Z order from the top. Each handle is its index + 1.
class FakeTopLevelWindows : public TopLevelWindows {
 public:
  struct Entry {
    std::string caption;
    bool alive = true;
    int quitsReceived = 0;
    bool closesOnQuit = false;  // the application ends when it takes WM_QUIT
    bool ownProcess = false;    // a window of the program's own process
  };

  WindowHandle Add(const std::string& caption, bool closesOnQuit = false);
  // A window of the program's own process other than the wizard.
  WindowHandle AddOwn(const std::string& caption);

  WindowHandle FindByCaption(const std::string& caption) override;
  WindowHandle First(WindowHandle from) override;
  WindowHandle Next(WindowHandle window) override;
  std::string Caption(WindowHandle window) override;
  bool BelongsToThisProcess(WindowHandle window) override;
  void PostQuit(WindowHandle window) override;

  std::vector<Entry> windows;
  std::vector<WindowHandle> posts;
  int exactSearches = 0;
  int walks = 0;
};

}  // namespace uninstall
