#include "platform/win32/fonts_win32.h"

#include <windows.h>

namespace uninstall {

bool Win32Fonts::IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

void Win32Fonts::UnloadFontFile(const std::string& path) { RemoveFontResourceA(path.c_str()); }

void Win32Fonts::BroadcastFontChange() {
  // Any other program's window can hang; the system skips those it already knows to be hung and
  // gives up on the others after the bound.
  constexpr UINT kBoundMilliseconds = 2000;
  DWORD_PTR result = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kBoundMilliseconds,
                      &result);
}

}  // namespace uninstall
