#pragma once
#include <string>

#include "tools/plan/model.h"
#include "tools/plan/script_index.h"

namespace uninstall::builder {

// Where the plan's inputs came from; the trailer facts are filled in by the caller.
struct PlanSource {
  std::string uninstallerFile;
  std::string scriptFile;
  std::string installedScriptPath;
  std::string installedScriptFrom;
  bool bitmapChecked = false;
  int32_t bitmapWidth = 0;
  int32_t bitmapHeight = 0;
  bool assumeInstalled = false;
};

// Reads the settings and every item with the uninstaller's own readers, runs the uninstaller's
// own RunUninstall over stand-ins of the system, and adds the warnings.
Plan BuildPlan(const ScriptIndex& script, const PlanSource& source);

}  // namespace uninstall::builder
