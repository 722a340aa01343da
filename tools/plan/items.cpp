/*
 * Reads every planned item of each phase through the script reader and turns it into a PlanItem
 * with its action, the values read and a one-line summary. While reading, it also records what an
 * installation of those items would have left behind: absolute files and folders, started
 * programs, and ini entries. ReadPhases walks kPhases in order and reads `count` items per phase,
 * numbered from the phase's first number. Only after all phases does it call Finish, which writes
 * the ini files gathered from the whole script into the Installation.
 */
#include "tools/plan/items.h"

#include <algorithm>
#include <map>

#include "platform/registry.h"
#include "script/action_sections.h"
#include "script/script_reader.h"
#include "text/ascii.h"
#include "tools/path_facts.h"
#include "tools/plan/phases.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

// Collects the ini files of the installation, entry by entry, in the order they are named.
class IniFiles {
 public:
  // Relative ini paths are dropped. Files are grouped by ComparablePath, so two spellings of one
  // file merge and the first spelling is the one kept. Keys are appended as they come, and
  // duplicates stay.
  void Add(const IniItem& item) {
    if (!IsAbsolutePath(item.file)) return;
    File& file = files_[ComparablePath(item.file)];
    if (file.path.empty()) {
      file.path = item.file;
      order_.push_back(ComparablePath(item.file));
    }
    // Section names match case-insensitively in ASCII, so "[Main]" and "[main]" end up in one
    // section, named as first seen.
    auto section = std::find_if(file.sections.begin(), file.sections.end(), [&](const auto& s) {
      return LowerAscii(s.first) == LowerAscii(item.section);
    });
    if (section == file.sections.end()) {
      file.sections.push_back({item.section, {}});
      section = file.sections.end() - 1;
    }
    section->second.push_back(item.key);
  }
  void AddTo(Installation* installation) const {
    for (const std::string& key : order_) {
      const File& file = files_.at(key);
      std::string text;
      for (const auto& [section, keys] : file.sections) {
        text += "[" + section + "]\r\n";
        for (const std::string& name : keys) text += name + "=1\r\n";
      }
      installation->iniFiles.push_back({file.path, text});
    }
  }

 private:
  // The path as first written, plus its sections in first-seen order, each with its keys.
  struct File {
    std::string path;
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  };
  // std::map sorts its keys, so order_ keeps the same comparable keys in insertion order for
  // AddTo.
  std::map<std::string, File> files_;
  std::vector<std::string> order_;
};

// Reads one item per call and feeds the Installation as it goes. Finish must run once, after every
// Read, for the ini files to reach the Installation.
class ItemReader {
 public:
  ItemReader(ScriptReader& reader, Installation* installation)
      : reader_(reader), installation_(installation) {}

  PlanItem Read(const PhaseSections& phase, int32_t number);
  void Finish() { ini_.AddTo(installation_); }

 private:
  PlanItem Run(char letter, int32_t number);
  PlanItem ListItem(const PhaseSections& phase, int32_t number);
  PlanItem Ini(int32_t number);
  PlanItem Registry(int32_t number);
  PlanItem Font(int32_t number);
  PlanItem Extra(int32_t number);
  // An installer works with full paths; a relative one names nothing it made.
  void AddFile(const std::string& path) {
    if (IsAbsolutePath(path)) installation_->files.push_back(path);
  }
  void AddFolder(const std::string& path) {
    if (IsAbsolutePath(path)) installation_->folders.push_back(path);
  }

  ScriptReader& reader_;
  Installation* installation_;
  IniFiles ini_;
};

// List-section phases return early, with their own section and key. Every other phase gets its
// section from NumberedSection after the dispatch, so the helpers need not set it.
PlanItem ItemReader::Read(const PhaseSections& phase, int32_t number) {
  if (phase.listSection) return ListItem(phase, number);
  PlanItem item;
  switch (phase.phase) {
    case Phase::Ini:
      item = Ini(number);
      break;
    case Phase::Registry:
      item = Registry(number);
      break;
    case Phase::Fonts:
      item = Font(number);
      break;
    case Phase::Extra:
      item = Extra(number);
      break;
    default:  // run before, run after
      item = Run(phase.letter, number);
      break;
  }
  item.section = NumberedSection(phase.letter, number);
  return item;
}

// Only a waitFlag of exactly 1 reads as waiting. For file C:\p.exe, no parameters, show command 1
// and waitFlag 0 the summary is "start C:\p.exe, show command 1, no waiting".
PlanItem ItemReader::Run(char letter, int32_t number) {
  const RunItem run = ReadRunItem(reader_, letter, number);
  PlanItem item;
  item.action = "run";
  item.values = {{"file", run.file},
                 {"parameters", run.parameters},
                 {"showCommand", std::to_string(run.showCommand)},
                 {"waitFlag", std::to_string(run.waitFlag)}};
  item.summary = "start " + run.file +
                 (run.parameters.empty() ? "" : " with parameters " + run.parameters) +
                 ", show command " + std::to_string(run.showCommand) +
                 (run.waitFlag == 1 ? ", wait until it ends" : ", no waiting");
  // Recording the program lets the simulation create it and later notice when it is gone before
  // being started.
  if (IsAbsolutePath(run.file)) installation_->programs.push_back(run.file);
  return item;
}

// The list section is selected by its letter before the entry is read. The item's section is that
// letter alone and its key the number, as in "f" and "3".
PlanItem ItemReader::ListItem(const PhaseSections& phase, int32_t number) {
  SelectListSection(reader_, phase.letter);
  const std::string path = ReadListItem(reader_, number);
  PlanItem item;
  item.section = std::string(1, phase.letter);
  item.key = std::to_string(number);
  item.values = {{"path", path}};
  if (phase.phase == Phase::Unregister) {
    item.action = "unregister";
    item.summary = "unregister the library " + path;
    AddFile(path);
  } else if (phase.phase == Phase::Files) {
    item.action = "file";
    item.summary = "delete the file " + path;
    AddFile(path);
  } else {
    item.action = "folder";
    item.summary = "remove the folder " + path + " if it is empty";
    AddFolder(path);
  }
  return item;
}

// Every ini key yields an item, even one in a relative file; only IniFiles::Add drops relative
// paths.
PlanItem ItemReader::Ini(int32_t number) {
  const IniItem ini = ReadIniItem(reader_, number);
  PlanItem item;
  item.action = "ini";
  item.values = {{"file", ini.file}, {"section", ini.section}, {"key", ini.key}};
  item.summary = "remove the key " + ini.key + " of [" + ini.section + "] in " + ini.file;
  ini_.Add(ini);
  return item;
}

// Registry values add nothing to the Installation. The root falls back to "root N" when
// RootShortName returns an empty name.
PlanItem ItemReader::Registry(int32_t number) {
  const RegistryItem registry = ReadRegistryItem(reader_, number);
  PlanItem item;
  item.action = "registry";
  item.values = {{"root", std::to_string(registry.rootIndex)},
                 {"key", registry.keyPath},
                 {"value", registry.valueName}};
  const std::string root = RootShortName(registry.rootIndex);
  item.summary = "delete the value \"" + registry.valueName + "\" of " +
                 (root.empty() ? "root " + std::to_string(registry.rootIndex) : root) + "\\" +
                 registry.keyPath;
  return item;
}

PlanItem ItemReader::Font(int32_t number) {
  const FontItem font = ReadFontItem(reader_, number);
  PlanItem item;
  item.action = "font";
  item.values = {{"name", font.valueName}, {"file", font.file}};
  item.summary = "remove the font entry \"" + font.valueName + "\", unload and delete " + font.file;
  AddFile(font.file);
  return item;
}

// Both empty-folder and tree removals record the folder. An unknown kind becomes a "nothing" item
// that shows its number.
PlanItem ItemReader::Extra(int32_t number) {
  const ExtraItem extra = ReadExtraItem(reader_, number);
  PlanItem item;
  item.values = {{"kind", std::to_string(extra.kind)}, {"path", extra.path}};
  switch (extra.kind) {
    case ExtraFile:
      item.action = "file";
      item.summary = "delete the file " + extra.path;
      AddFile(extra.path);
      break;
    case ExtraEmptyFolder:
      item.action = "folder";
      item.summary = "remove the folder " + extra.path + " if it is empty";
      AddFolder(extra.path);
      break;
    case ExtraFolderTree:
      item.action = "tree";
      item.summary = "delete the folder " + extra.path + " with everything in it";
      AddFolder(extra.path);
      break;
    default:
      item.action = "nothing";
      item.summary = "nothing (kind " + std::to_string(extra.kind) + ")";
      break;
  }
  return item;
}

}  // namespace

// The reader reads the script as "Uninstall.ini" through an IndexedProfile. A negative count gives
// planned 0, so that phase gets no items.
void ReadPhases(const ScriptIndex& script, const SettingsTable& planned,
                std::vector<PlanPhase>* phases, Installation* installation) {
  IndexedProfile profile(script);
  ScriptReader reader(profile, "Uninstall.ini");
  ItemReader items(reader, installation);
  for (const PhaseSections& kind : kPhases) {
    PlanPhase phase;
    phase.number = PhaseNumber(kind.phase);
    phase.name = PhaseName(kind.phase);
    phase.countName = RoleOf(kind.count).name;
    phase.count = planned.SettingAsInt(kind.count);
    phase.planned = std::max(phase.count, 0);
    for (int32_t done = 0; done < phase.planned; ++done) {
      phase.items.push_back(items.Read(kind, kind.first + done));
    }
    phases->push_back(std::move(phase));
  }
  // Called only after the last phase, so each ini file carries the entries of every phase.
  items.Finish();
}

}  // namespace uninstall::builder
