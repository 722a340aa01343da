#include "engine/uninstall_run.h"

#include "engine/file_removal.h"
#include "engine/run_log.h"
#include "engine/run_phases.h"

namespace uninstall {

namespace {

constexpr uint32_t kPauseBeforePhases = 200;
constexpr uint32_t kPauseAfterPhases = 1024;
constexpr int32_t kShowNormal = 1;

void OpenTargetWhenTicked(RunContext& run) {
  // The box is asked only when it was offered.
  if (!run.settings.SettingIsOn(OfferOpenFlag) ||
      !run.window.IsChecked(run.controls.openCheckBox)) {
    return;
  }
  run.window.ShowProgressNow();  // the shell may take its time to open the target
  run.services.shell.Open("open", run.settings.Text(OpenTarget), "", "", kShowNormal);
}

}  // namespace

void RunUninstall(RunContext& run) {
  Window& window = run.window;
  const ControlId bar = run.controls.progressBar;
  System& system = run.services.system;
  // The installed script goes first; everything later reads the copy.
  DeleteFileAndPrune(run, run.originalScriptPath);
  window.SetProgressRange(bar, run.settings.SettingAsInt(TotalSteps));
  window.ProcessPendingMessages();
  window.ShowProgressNow();
  system.Pause(kPauseBeforePhases);

  RunAllPhases(run);

  run.script.Close();
  run.services.files.DeleteOneFile(run.scriptCopyPath);
  OpenTargetWhenTicked(run);
  window.SetProgressPosition(bar, window.ProgressMaximum(bar));
  LogLine(run, run.settings.Text(DoneTitleText));
  window.ProcessPendingMessages();
  // Every line, the last included, and the full bar stay on screen through the pause.
  window.ShowProgressNow();
  system.Pause(kPauseAfterPhases);
}

}  // namespace uninstall
