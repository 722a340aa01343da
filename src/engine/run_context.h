#pragma once
#include <string>

#include "platform/services.h"
#include "platform/window.h"
#include "script/script_reader.h"
#include "script/settings.h"

namespace uninstall {

// The controls of the window that show the run's progress, and the box that asks whether to open
// the target at the end.
struct RunControls {
  ControlId logList = kFormId;
  ControlId progressBar = kFormId;
  ControlId openCheckBox = kFormId;
};

// Everything one uninstall run works with; set up at start-up and handed to every operation.
struct RunContext {
  Services& services;
  Window& window;
  ScriptReader& script;
  const SettingsTable& settings;
  std::string originalScriptPath;
  std::string scriptCopyPath;
  RunControls controls;
};

}  // namespace uninstall
