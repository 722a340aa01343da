#include "app/startup.h"

#include "app/arguments.h"
#include "app/close_application.h"
#include "script/trailer.h"

namespace uninstall {
namespace {

constexpr int32_t kShowNormal = 1;  // SW_SHOWNORMAL

void Relocate(Services& services, const std::vector<std::string>& words) {
  const std::string folder = TempFolder(services.system);
  const std::string copy = folder + "Uninstall.exe";
  services.files.CopyOver(services.system.ModuleFileName(), copy);
  services.shell.Open("", copy, RelaunchParameters(words), folder, kShowNormal);
  services.system.EndProgram();
}

void LoadScriptAndSettings(Services& services, StartupState& state) {
  state.tempFolder = TempFolder(services.system);
  state.scriptCopyPath = state.tempFolder + "Uninstall.ini";
  services.files.CopyOver(state.originalScriptPath, state.scriptCopyPath);
  state.script = std::make_unique<ScriptReader>(services.profile, state.scriptCopyPath);
  state.settings.Load(*state.script);
}

}  // namespace

void RunStartupSequence(Services& services, StartupWindow& wizard, StartupState& state) {
  const std::vector<std::string> words = ArgumentWords(services.system.CommandLineText());
  const StartMode mode = ChooseMode(Argument(words, 1));
  if (mode == StartMode::Test) {
    services.shell.StartCommand("..\\tarvelex.exe", kShowNormal);
    services.system.EndProgram();
    return;
  }
  if (mode == StartMode::Relocate) {
    Relocate(services, words);
    return;
  }

  std::unique_ptr<ReadOnlyFile> self =
      services.files.OpenForReading(services.system.ModuleFileName());
  uint16_t pathLength = 0;
  state.originalScriptPath = ReadScriptPath(self.get(), &pathLength);
  if (!services.files.IsExistingFile(state.originalScriptPath)) {
    services.system.EndProgram();
    return;
  }

  LoadScriptAndSettings(services, state);
  state.hasHeaderBitmap = state.settings.SettingIsOn(HasBitmap);
  if (state.hasHeaderBitmap) {
    state.headerBitmap = ReadHeaderBitmap(self.get(), pathLength,
                                          [&wizard] { wizard.window.ProcessPendingMessages(); });
  } else {
    wizard.window.SetVisible(Control::HeaderImage, false);
  }
  self.reset();

  wizard.applySettingsToWindow();
  if (state.settings.SettingIsOn(CloseAppFlag)) {
    CloseRunningApplication(wizard.topLevelWindows, wizard.ownWindow, state.settings);
  }
}

}  // namespace uninstall
