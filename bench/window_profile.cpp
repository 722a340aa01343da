// The run on the real wizard window, in this process, with every platform and window call timed:
// where the windowed run's time goes. The pauses are recorded instead of slept.
//   window_profile.exe FILES [MODE]     MODE: plain, or any of these joined by "+":
//   timed      every platform and window call timed and counted
//   cached     prototype: the script read once into memory (cached_script_profile.h)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cached_script_profile.h"
#include "engine/uninstall_run.h"
#include "instruments.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/fonts_win32.h"
#include "platform/win32/libraries_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/shell_win32.h"
#include "platform/win32/system_win32.h"
#include "platform/win32/window_win32.h"
#include "sample_install.h"
#include "ui/wizard.h"

namespace uninstall {
namespace bench {
namespace {

// Pumps the window's messages every 5 ms until `ms` milliseconds by the tick count have passed;
// the unsigned subtraction keeps the wait correct even when GetTickCount wraps.
void Settle(Window& window, DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    window.ProcessPendingMessages();
    Sleep(5);
  }
}

// Builds a sample installation of `files` items, runs the uninstall through the wizard's main
// button and prints the time, pause count, cost per item and peak working set; returns 0 only when
// the installation is gone. Mode words are found as substrings, so "timed+cached" turns on both.
int Profile(int32_t files, const char* mode) {
  const bool timed = std::strstr(mode, "timed") != nullptr;
  const bool cached = std::strstr(mode, "cached") != nullptr;
  const Sample sample(files, "C:\\ubench\\prof");
  if (!BuildInstallation(sample, ScriptText(sample))) return 1;
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string copy = std::string(temp) + "UninstallProfile.ini";
  // The run reads a copy of the installed script in the temporary folder, as the start-up sequence
  // of the program does.
  CopyFileA(sample.InstalledScript().c_str(), copy.c_str(), FALSE);

  Tallies tallies{};
  Win32FileSystem realFiles;
  Win32Profile realProfile;
  Win32Registry realRegistry;
  Win32Shell shell;
  Win32Libraries libraries;
  Win32Fonts fonts;
  Win32System realSystem;
  // Pauses requested by the services and the wizard go through the recorder, whose count the
  // report prints.
  PauseRecorder system(realSystem);
  TimedFiles timedFiles(realFiles, tallies);
  TimedRegistry timedRegistry(realRegistry, tallies);
  CachedScriptProfile cachedProfile(realProfile, copy);
  // The cache sits below the timing layer, so with "timed+cached" the tallies count calls made to
  // the cache rather than to the file.
  uninstall::Profile& profileBelow =
      cached ? static_cast<uninstall::Profile&>(cachedProfile) : realProfile;
  TimedProfile timedProfile(profileBelow, tallies);
  FileSystem& fileSystem = timed ? static_cast<FileSystem&>(timedFiles) : realFiles;
  uninstall::Profile& profile =
      timed ? static_cast<uninstall::Profile&>(timedProfile) : profileBelow;
  Registry& registry = timed ? static_cast<Registry&>(timedRegistry) : realRegistry;
  Services services{fileSystem, profile, registry, shell, libraries, fonts, system};

  ScriptReader reader(profile, copy);
  SettingsTable settings;
  settings.Load(reader);
  // Start-up reads the settings; only the run is counted.
  tallies = Tallies{};
  std::unique_ptr<ComponentLayer> layer = CreateWin32Window();
  TimedWindow timedWindow(*layer, tallies);
  Window& window = timed ? static_cast<Window&>(timedWindow) : *layer;
  int64_t ticks = 0;
  // Becomes the wizard's runUninstall, so the run starts from MainButtonClick and only
  // RunUninstall itself is measured into `ticks`.
  auto runUninstall = [&] {
    RunContext run{services, window,      reader, settings, sample.InstalledScript(),
                   copy,     kRunControls};
    const int64_t start = Now();
    RunUninstall(run);
    ticks = Now() - start;
  };
  // Measured before the wizard exists and again after the run, so the two printed lines can be
  // compared.
  const CallCosts before = MeasureCallCosts();
  std::unique_ptr<WizardWindow> wizard = BuildWizardWindow(*layer, system);
  layer->SetVisible(Control::HeaderImage, false);
  // No banner is passed, matching the header image hidden above.
  ApplySettingsToWindow(*wizard, settings, std::nullopt);
  wizard->runUninstall = runUninstall;
  ShowWizard(*wizard);
  // Lets the newly shown window handle its first messages before the click starts the run.
  Settle(*layer, 300);
  MainButtonClick(*wizard);
  const bool gone = InstallationGone(sample);
  std::printf(
      "  N=%d (%d items), %s run on the real window: %.1f ms net of %d pauses (%.1f "
      "us/item)%s; peak working set %.1f MiB\n",
      files, sample.Items(), mode, Milliseconds(ticks), system.pauses,
      1000 * Milliseconds(ticks) / sample.Items(), gone ? "" : ", LEFT ITEMS",
      OwnPeakWorkingSetMiB());
  const CallCosts after = MeasureCallCosts();
  std::printf(
      "    a file created and deleted: %.1f us before the run, %.1f us after; a heap block: "
      "%.2f us, %.2f us\n",
      before.filePairUs, after.filePairUs, before.heapPairUs, after.heapPairUs);
  // The tallies are filled only by the timed wrappers, so they are printed only in that mode.
  if (timed) PrintTallies(tallies, ticks, sample.Items());
  std::fflush(stdout);
  // The wizard is built over the layer, so it is released before the layer's form is destroyed.
  wizard.reset();
  layer->DestroyForm();
  return gone ? 0 : 1;
}

}  // namespace
}  // namespace bench
}  // namespace uninstall

// Without an item count the exit code is 2; a missing mode means "timed", and a non-numeric count
// reads as 0.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return uninstall::bench::Profile(std::atoi(argv[1]), argc > 2 ? argv[2] : "timed");
}
