#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace uninstall::builder {

// One item of the run: what it is, what it does, and the log lines it writes.
struct PlanItem {
  std::string section;  // "b1", "i0", or the list section "f"
  std::string key;      // the key of a list section ("1", "2", ...); "" for numbered sections
  std::string action;   // "run", "unregister", "ini", "file", "folder", "registry", "font",
                        // "tree", "nothing"
  std::vector<std::pair<std::string, std::string>> values;  // what the item was read as
  std::string summary;                                      // one line for people
  std::vector<std::string> log;        // the lines the run writes for it, in order
  std::vector<std::string> mayRemove;  // folders its climb removes when they are left empty
  std::string condition;               // when the log lines depend on the machine's state
};

struct PlanPhase {
  int number = 0;         // 1 to 9
  std::string name;       // "run before", ...
  std::string countName;  // "RunBeforeCount"
  std::string countText;  // the setting as written
  int32_t count = 0;      // as the run converts it
  int32_t planned = 0;    // items planned (the count, or fewer when it is absurdly large)
  std::vector<PlanItem> items;
};

struct Plan {
  std::string uninstallerFile;      // "" when no program file was given
  std::string scriptFile;           // where the script was read here
  std::string installedScriptPath;  // the path the run deletes first
  std::string installedScriptFrom;  // "trailer", "option" or "script file"
  bool hasBitmapSetting = false;
  bool bitmapChecked = false;  // a program file was given and HasBitmap is on
  int32_t bitmapWidth = 0;
  int32_t bitmapHeight = 0;
  bool assumeInstalled = false;

  PlanItem start;  // the deletion of the installed script
  std::vector<PlanPhase> phases;
  std::vector<std::string> closing;  // the DoneTitleText line
  std::vector<std::string> log;      // every line of the run, in order

  int64_t items = 0;  // items the run counts, one progress step each
  int32_t totalSteps = 0;
  std::string totalStepsText;
  int64_t pausedLines = 0;  // lines after which the log pauses 4 ms
  std::vector<std::string> warnings;
};

}  // namespace uninstall::builder
