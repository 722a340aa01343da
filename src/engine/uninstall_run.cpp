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
  if (!run.settings.SettingIsOn(OfferOpenFlag) || !run.window.IsChecked()) return;
  run.window.ShowProgressNow();  // the shell may take its time to open the target
  run.services.shell.Open("open", run.settings.Text(OpenTarget), "", "", kShowNormal);
}

}  // namespace

void ShowFinishedPage(Window& window, const SettingsTable& settings) {
  window.SetEnabled(Control::MainButton, true);
  window.SetEnabled(Control::CancelButton, false);
  window.SetVisible(Control::ProgressBar, false);
  window.SetVisible(Control::LogList, false);
  window.SetText(Control::WelcomeLabel, settings.Text(FinishedText));
  window.SetText(Control::TitleLabel, settings.Text(DoneTitleText));
  window.SetText(Control::SubtitleLabel, settings.Text(DoneSubtitleText));
  window.SetText(Control::MainButton, settings.Text(FinishButtonText));
  window.Show(Control::WelcomeLabel);
}

void RunUninstall(RunContext& run) {
  Window& window = run.window;
  System& system = run.services.system;
  // The installed script goes first; everything later reads the copy.
  DeleteFileAndPrune(run, run.originalScriptPath);
  window.SetProgressRange(run.settings.SettingAsInt(TotalSteps));
  window.ProcessPendingMessages();
  window.ShowProgressNow();
  system.Pause(kPauseBeforePhases);

  RunAllPhases(run);

  run.script.Close();
  run.services.files.DeleteOneFile(run.scriptCopyPath);
  OpenTargetWhenTicked(run);
  window.SetProgressPosition(window.ProgressMaximum());
  LogLine(run, run.settings.Text(DoneTitleText));
  window.ProcessPendingMessages();
  // Every line, the last included, and the full bar stay on screen through the pause.
  window.ShowProgressNow();
  system.Pause(kPauseAfterPhases);

  ShowFinishedPage(window, run.settings);
  window.ProcessPendingMessages();
}

}  // namespace uninstall
