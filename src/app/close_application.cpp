#include "app/close_application.h"

#include "script/settings.h"
#include "text/ascii.h"

namespace uninstall {
namespace {

// Stands for "no pass yet": a window handle that no window has.
constexpr WindowHandle kNoPassYet = ~WindowHandle{0};

}  // namespace

WindowHandle FindWindowByPartialCaption(TopLevelWindows& windows, WindowHandle ownWindow,
                                        const std::string& text) {
  if (text.empty()) return 0;
  const std::string wanted = UpperAscii(text);
  for (WindowHandle window = windows.First(ownWindow); window != 0; window = windows.Next(window)) {
    const std::string caption = windows.Caption(window);
    if (!caption.empty() && UpperAscii(caption).find(wanted) != std::string::npos) return window;
  }
  return 0;
}

void CloseRunningApplication(TopLevelWindows& windows, WindowHandle ownWindow,
                             const SettingsTable& settings) {
  WindowHandle previous = kNoPassYet;
  for (;;) {
    const std::string& caption = settings.Text(AppWindowCaption);
    WindowHandle found = 0;
    if (settings.SettingIsOn(PartialCaptionMatch)) {
      found = FindWindowByPartialCaption(windows, ownWindow, caption);
    } else if (!caption.empty()) {
      // An empty caption would match some arbitrary captionless window: no exact search then.
      found = windows.FindByCaption(caption);
    }
    // WM_QUIT ends the thread's loop, not a window: posted to any window of this process, the
    // input method's included, it would end the wizard.
    if (found != 0 && found != ownWindow && !windows.BelongsToThisProcess(found)) {
      windows.PostQuit(found);
    }
    if (found == 0 || found == previous) return;
    previous = found;
  }
}

}  // namespace uninstall
