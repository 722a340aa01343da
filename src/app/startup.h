#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap_pixels.h"
#include "platform/services.h"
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
  std::optional<Bitmap> headerBitmap;    // read exactly when HasBitmap is on
};

// Chooses the mode from the command line. "test" and relocation end the process here; so does a
// missing script. Returns only in mode "end", with the script copy held and its settings read,
// and the banner copied out of the program file while `window` goes on processing its messages.
void RunStartupSequence(Services& services, Window& window, StartupState& state);

}  // namespace uninstall
