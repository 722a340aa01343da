#pragma once
#include <string>

#include "platform/services.h"
#include "platform/window.h"
#include "script/script_reader.h"
#include "script/settings.h"

namespace uninstall {

// Everything one uninstall run works with; set up at start-up and handed to every operation.
struct RunContext {
  Services& services;
  Window& window;
  ScriptReader& script;
  const SettingsTable& settings;
  std::string originalScriptPath;
  std::string scriptCopyPath;
};

}  // namespace uninstall
