// Shows the wizard with realistic texts, a banner over the gradient and one of its pages, for a
// look and a screenshot: window_demo welcome|progress|finished [seconds] [icon file].
// It uses the version 6 common controls, as Uninstall.exe does through its manifest.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/progress_log.h"
#include "engine/uninstall_run.h"
#include "platform/win32/system_win32.h"
#include "platform/win32/window_win32.h"
#include "script/bitmap.h"
#include "script/settings.h"
#include "ui/wizard.h"

namespace uninstall {
namespace {

// The text is written out to a file and turned into an activation context; it names the version 6
// common controls as a dependency.
const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
    "<assemblyIdentity version=\"1.0.0.0\" processorArchitecture=\"*\" name=\"Demo\" "
    "type=\"win32\"/><dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
    "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" "
    "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/></dependentAssembly></dependency>"
    "</assembly>";

// Must run before any window is made: only controls created while the context is active take the
// version 6 look. If the file cannot be written or the context cannot be made, it returns quietly
// and the demo runs with the default controls. The context stays active for the rest of the
// process.
void UseCommonControls6() {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "window_demo.manifest";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  // The size minus one leaves out the array's terminating NUL.
  std::fwrite(kManifest, 1, sizeof kManifest - 1, file);
  std::fclose(file);
  ACTCTXA context = {};
  context.cbSize = sizeof context;
  context.lpSource = path.c_str();
  HANDLE handle = CreateActCtxA(&context);
  ULONG_PTR cookie = 0;
  if (handle != INVALID_HANDLE_VALUE) ActivateActCtx(handle, &cookie);
}

SettingsTable DemoSettings() {
  SettingsTable settings;
  const std::pair<Setting, const char*> texts[] = {
      {WelcomeText,
       "This wizard removes Example Editor 2.4 and all of its components from your computer. "
       "Close Example Editor before you continue, then click Uninstall."},
      {StartButtonText, "Uninstall"},
      {FolderLabelText, "Uninstall from:"},
      {TitleText, "Uninstall Example Editor"},
      {SubtitleText, "Remove Example Editor and its settings from this computer."},
      {DoneTitleText, "Uninstall complete"},
      {DoneSubtitleText, "Example Editor has been removed from this computer."},
      {DeletedFileText, "Deleted file:"},
      {RemovedFolderText, "Removed folder:"},
      {FinishedText,
       "Example Editor has been removed from your computer. Thank you for using it. "
       "Click Finish to close this wizard."},
      {CancelQuestionText, "Do you really want to cancel the uninstall?"},
      {BackButtonText, "< Back"},
      {CancelButtonText, "Cancel"},
      {FinishButtonText, "Finish"},
      {FooterText, "Example Software & Co."},
      {FolderText, "C:\\Program Files\\Example Editor"},
      {GradientFromColor, "9127187"},  // a deep blue, 0x8B4513 as 0x00BBGGRR
      {GradientToColor, "16777215"},   // white
      {BitmapTransparent, "1"},
      {BitmapLeft, "12"},
      {BitmapTop, "5"},
      {WindowCaption, "Example Editor Uninstall"},
      {OfferOpenFlag, "1"},
      {OpenCheckText, "Tell us why you uninstalled (opens the web page)"},
      {HasBitmap, "1"},
      {UseGradient, "1"},
      {TotalSteps, "30"},
      {TitleLeft, "184"},
      {TitleTop, "12"},
      {SubtitleLeft, "194"},
      {SubtitleTop, "28"},
  };
  // Each pair sets one setting, so every text the demo shows comes from this table.
  for (const auto& [setting, text] : texts) settings.Set(setting, text);
  return settings;
}

// A 48 x 48 emblem on magenta, the colour left out: a box with a lid and a ribbon.
Bitmap DemoBanner() {
  constexpr uint32_t kKey = 0xFF00FF, kBox = 0xE8A33C, kDark = 0x9A6420, kRibbon = 0xC03030;
  Bitmap banner;
  banner.width = banner.height = 48;
  // Every pixel starts as the key colour, so whatever the box does not cover stays see-through.
  banner.pixels.assign(48 * 48, kKey);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      uint32_t& pixel = banner.pixels[y * 48 + x];
      // The lid spans rows 8 to 15 and columns 4 to 43; the body spans rows 16 to 43 and columns 7
      // to 40. The lid therefore overhangs the body by three pixels on each side.
      const bool lid = y >= 8 && y < 16 && x >= 4 && x < 44;
      const bool body = y >= 16 && y < 44 && x >= 7 && x < 41;
      // The dark outline tests body columns in lid rows too, so (7, 10) inside the lid is also
      // dark.
      if (lid || body)
        pixel =
            (x == 4 || x == 43 || y == 8 || y == 16 || y == 43 || x == 7 || x == 40) ? kDark : kBox;
      // The ribbon runs down columns 21 to 26 and is painted after the outline, so it crosses the
      // lid and body edges.
      if ((lid || body) && x >= 21 && x < 27) pixel = kRibbon;
    }
  }
  return banner;
}

const char* const kLines[] = {
    "Deleted file: C:\\Users\\Public\\Example Editor\\uninstall.ini",
    "Deleted file: C:\\Program Files\\Example Editor\\editor.exe",
    "Deleted file: C:\\Program Files\\Example Editor\\editor.chm",
    "Deleted file: C:\\Program Files\\Example Editor\\spelling.dll",
    "Deleted file: C:\\Program Files\\Example Editor\\Languages\\english.lng",
    "Deleted file: C:\\Program Files\\Example Editor\\Languages\\german.lng",
    "Removed folder: C:\\Program Files\\Example Editor\\Languages",
    "Deleted file: C:\\Program Files\\Example Editor\\Templates\\letter.tpl",
    "Deleted file: C:\\Program Files\\Example Editor\\Templates\\report.tpl",
    "Removed folder: C:\\Program Files\\Example Editor\\Templates",
    "Deleted file: C:\\Users\\Public\\Desktop\\Example Editor.lnk",
    "Removed folder: C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Example Editor",
    "HKCU\\Software\\Example\\Editor\\Settings\\WindowPosition",
    "HKCU\\Software\\Example\\Editor\\Settings\\RecentFiles",
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ExampleEditor\\DisplayName",
};

// Waits at most 50 ms at a time for input, then handles what arrived, so the window stays
// responsive until the time is up. The unsigned subtraction keeps the elapsed time right across a
// GetTickCount wrap.
void PumpFor(ComponentLayer& layer, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    layer.ProcessPendingMessages();
  }
}

// Stands in for the uninstall run: logs the lines, advances the bar and, unless the progress
// page is wanted, makes the finished page as the run does.
void DemoRun(ComponentLayer& layer, System& system, const SettingsTable& settings, bool finish,
             DWORD seconds) {
  // With TotalSteps at 30 and fifteen log lines, the progress page shows the bar at 15 of 30, half
  // full.
  layer.SetProgressRange(settings.SettingAsInt(TotalSteps));
  for (const char* line : kLines) {
    AddLogLine(layer, system, line);
    layer.SetProgressPosition(layer.ProgressPosition() + 1);
  }
  if (!finish) {
    // For the progress page the process pumps and then exits here, so it never reaches the
    // finished page or main's own pump.
    PumpFor(layer, seconds * 1000);
    std::exit(0);
  }
  // Jumps to the maximum so the finished page shows a full bar, although only 15 steps were
  // logged.
  layer.SetProgressPosition(layer.ProgressMaximum());
  ShowFinishedPage(layer, settings);
}

}  // namespace
}  // namespace uninstall

int main(int argc, char** argv) {
  using namespace uninstall;
  const std::string page = argc > 1 ? argv[1] : "welcome";
  // A non-numeric value gives 0 from atoi, and the window then closes almost at once.
  const DWORD seconds = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 5;
  UseCommonControls6();
  Win32System system;
  const SettingsTable settings = DemoSettings();
  // The banner is declared before the window, so it outlives the window that keeps a pointer to
  // it.
  const Bitmap banner = DemoBanner();
  std::unique_ptr<ComponentLayer> layer = CreateWin32Window();
  std::unique_ptr<WizardWindow> window = BuildWizardWindow(
      *layer, system, [&] { DemoRun(*layer, system, settings, page == "finished", seconds); },
      [&](WizardWindow& built) {
        built.headerBitmap = &banner;
        ApplySettingsToWindow(built, settings);
      });
  if (argc > 3) {
    HWND form = reinterpret_cast<HWND>(layer->FormHandle());
    // The same icon is set as both big and small. If the file does not load, the window keeps its
    // default icon.
    HANDLE icon = LoadImageA(nullptr, argv[3], IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    if (icon) SendMessageA(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (icon) SendMessageA(form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  ShowWizard(*window);
  // Any page other than "welcome" presses the main button. "progress", or any unknown word, ends
  // inside DemoRun; "finished" goes on to the pump below.
  if (page != "welcome") MainButtonClick(*window);
  PumpFor(*layer, seconds * 1000);
  return 0;
}
