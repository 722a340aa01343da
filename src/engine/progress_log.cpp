#include "engine/progress_log.h"

namespace uninstall {

void AddLogLine(Window& window, System& system, const std::string& text) {
  window.ProcessPendingMessages();
  window.AppendLogItem(text);
  window.ScrollLogPageDown();
  window.ProcessPendingMessages();
  if (window.ProgressMaximum() < 96) {
    window.ShowProgressNow();  // the line is seen during the pause, not after it
    system.Pause(4);
    window.ProcessPendingMessages();
  }
}

}  // namespace uninstall
