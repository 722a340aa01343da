#pragma once
#include <string>

#include "platform/top_level_windows.h"

namespace uninstall {

class SettingsTable;

// The first top-level window, in Z order from the top, whose caption (its first 127 characters)
// contains `text`, letters a to z compared without case; an empty text matches nothing.
WindowHandle FindWindowByPartialCaption(TopLevelWindows& windows, WindowHandle ownWindow,
                                        const std::string& text);

// Posts WM_QUIT to the installed application's window, found by exact or partial caption, pass
// after pass until a pass finds nothing or the same window again. Never posts to `ownWindow`.
void CloseRunningApplication(TopLevelWindows& windows, WindowHandle ownWindow,
                             const SettingsTable& settings);

}  // namespace uninstall
