#include "engine/progress_log.h"

namespace uninstall {

void AddLogLine(Window& window, const RunControls& controls, System& system,
                const std::string& text) {
  window.ProcessPendingMessages();
  window.AppendLogItem(controls.logList, text);
  window.ScrollLogPageDown(controls.logList);
  window.ProcessPendingMessages();
  if (window.ProgressMaximum(controls.progressBar) < 96) {
    window.ShowProgressNow();  // the line is seen during the pause, not after it
    system.Pause(4);
    window.ProcessPendingMessages();
  }
}

}  // namespace uninstall
