#pragma once
#include <string>
#include <utility>
#include <vector>

#include "script/settings.h"
#include "tools/plan/script_index.h"

namespace uninstall::builder {

// What an installation left on the machine, for a run "right after installing": the files and
// folders the script names (with the folders above them) and the ini files with its entries.
struct Installation {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::string>> iniFiles;  // path, text
  std::vector<std::string> programs;                          // files the run starts
};

// The log of the real run over recording stand-ins of the system, cut at every progress step.
struct SimulatedRun {
  std::vector<std::string> start;               // before the progress range is set
  std::vector<std::vector<std::string>> items;  // one entry per item, in run order
  std::vector<std::string> closing;             // after the last step
  std::vector<std::string> log;                 // every line, in order
  int64_t pausedLines = 0;
  std::vector<std::string> leftBehind;      // folders of the installation still there at the end
  std::vector<std::string> startedMissing;  // programs already removed when the run starts them
};

// Runs the uninstaller's own RunUninstall. With an empty installation nothing exists, so every
// removal fails and only each item's own line is written; with one, the folders the climbs
// empty are removed and logged too. Folders shared with other applications hold other things.
SimulatedRun SimulateRun(const ScriptIndex& script, const SettingsTable& settings,
                         const std::string& installedScriptPath, const Installation& installation);

}  // namespace uninstall::builder
