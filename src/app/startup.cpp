#include "app/startup.h"

#include "app/arguments.h"
#include "app/held_copy.h"
#include "engine/paths.h"
#include "script/trailer.h"

namespace uninstall {
namespace {

constexpr int32_t kShowNormal = 1;  // SW_SHOWNORMAL

// The copy is started only as it was checked: held until the shell has started it. Nothing is
// started when it cannot be made or held, or when a ".local" beside it would make the system
// look for libraries in the temporary folder.
void Relocate(Services& services, const std::vector<std::string>& words) {
  const std::string folder = TempFolder(services.system);
  const std::string copy = folder + "Uninstall.exe";
  const std::string self = services.system.ModuleFileName();
  // The copy itself, started again, cannot copy itself onto itself: holding it is enough.
  std::unique_ptr<ReadOnlyFile> held = SamePath(self, copy)
                                           ? services.files.OpenForReading(copy)
                                           : CopyAndHold(services.files, self, copy);
  if (held && !services.files.IsExistingPath(copy + ".local")) {
    services.shell.Open("", copy, RelaunchParameters(words), folder, kShowNormal);
  }
  held.reset();
  services.system.EndProgram();
}

// False when the script copy cannot be made and held: the run would otherwise read whatever
// another process put at that place.
bool LoadScriptAndSettings(Services& services, StartupState& state) {
  state.tempFolder = TempFolder(services.system);
  state.scriptCopyPath = state.tempFolder + "Uninstall.ini";
  std::unique_ptr<ReadOnlyFile> held =
      CopyAndHold(services.files, state.originalScriptPath, state.scriptCopyPath);
  if (!held) return false;
  state.script =
      std::make_unique<ScriptReader>(services.profile, state.scriptCopyPath, std::move(held));
  state.settings.Load(*state.script);
  return true;
}

}  // namespace

void RunStartupSequence(Services& services, Window& window, StartupState& state) {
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

  if (!LoadScriptAndSettings(services, state)) {
    services.system.EndProgram();
    return;
  }
  if (state.settings.SettingIsOn(HasBitmap)) {
    state.headerBitmap =
        ReadHeaderBitmap(self.get(), pathLength, [&window] { window.ProcessPendingMessages(); });
  }
}

}  // namespace uninstall
