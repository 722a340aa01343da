// Entry point of Uninstall.exe: the real services, created once and handed down.
#include "app/program.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/fonts_win32.h"
#include "platform/win32/hardening_win32.h"
#include "platform/win32/libraries_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/release/program.h"
#include "platform/win32/shell_win32.h"
#include "platform/win32/system_win32.h"
#include "platform/win32/top_level_windows_win32.h"
#include "platform/win32/window_win32.h"

namespace uninstall {

void RunWithRealServices() {
  // First of all: the relocated copy runs from the temporary folder, perhaps elevated.
  RestrictLibrarySearch();
  Win32FileSystem files;
  Win32Profile profile;
  Win32Registry registry;
  Win32Shell shell;
  Win32Libraries libraries;
  Win32Fonts fonts;
  Win32System system;
  Win32TopLevelWindows topLevelWindows;
  Services services{files, profile, registry, shell, libraries, fonts, system};
  std::unique_ptr<ComponentLayer> layer = CreateWin32Window();
  RunUninstaller(services, *layer, topLevelWindows);  // ends the process
}

}  // namespace uninstall

int main() { uninstall::RunWithRealServices(); }
