#include "platform/win32/fonts_win32.h"

#include <windows.h>

namespace uninstall {

bool Win32Fonts::IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

void Win32Fonts::UnloadFontFile(const std::string& path) { RemoveFontResourceA(path.c_str()); }

void Win32Fonts::BroadcastFontChange() { SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }

}  // namespace uninstall
