#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/bitmap_pixels.h"
#include "platform/services.h"
#include "platform/top_level_windows.h"
#include "platform/window.h"
#include "script/script_reader.h"
#include "script/settings.h"

namespace uninstall {

// What start-up sets once and what lives until the process ends.
struct StartupState {
  std::string tempFolder;
  std::string originalScriptPath;
  std::string scriptCopyPath;
  SettingsTable settings;
  std::unique_ptr<ScriptReader> script;  // opened here, closed by the run
  bool hasHeaderBitmap = false;          // HeaderBitmap exists exactly when HasBitmap is on
  Bitmap headerBitmap;
};

// What the start-up sequence needs besides the system services.
struct StartupWindow {
  Window& window;
  TopLevelWindows& topLevelWindows;
  WindowHandle ownWindow;
  std::function<void()> applySettingsToWindow;
};

// Chooses the mode from the command line. "test" and relocation end the process here; so does a
// missing script. Returns only in mode "end", with the state ready for the message loop.
void RunStartupSequence(Services& services, StartupWindow& wizard, StartupState& state);

}  // namespace uninstall
