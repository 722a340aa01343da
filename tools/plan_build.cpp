/*
 * Turns an indexed uninstall script into a Plan. BuildPlan loads the settings and caps the item
 * counts so that all phases together stay within kPlanItemLimit. ReadPhases then walks Phases() in
 * order, and ItemReader reads each numbered item through a ScriptReader over an IndexedProfile.
 * While reading, ItemReader gathers the absolute paths it meets into an Installation, which
 * SimulateRun receives only when assumeInstalled is set. MergeRun pairs the simulated log with the
 * items in phase order and adds the folders a climb may remove, and AddWarnings runs last on the
 * merged plan.
 */
#include "tools/plan_build.h"

#include <algorithm>
#include <map>

#include "script/action_sections.h"
#include "script/script_reader.h"
#include "tools/manifest_values.h"
#include "tools/path_facts.h"
#include "tools/plan_checks.h"
#include "tools/plan_phases.h"
#include "tools/plan_run.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

// Folds only the ASCII letters A to Z, so section names match the same way in any locale; every
// other byte passes unchanged.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Collects the ini files of the installation, entry by entry, in the order they are named.
class IniFiles {
 public:
  // A relative path is dropped. Files are grouped by ComparablePath and keep the spelling seen
  // first, sections are matched without ASCII case and keep their first spelling, and each key is
  // appended, repeats included.
  void Add(const IniItem& item) {
    if (!IsAbsolutePath(item.file)) return;
    File& file = files_[ComparablePath(item.file)];
    if (file.path.empty()) {
      file.path = item.file;
      order_.push_back(ComparablePath(item.file));
    }
    auto section = std::find_if(file.sections.begin(), file.sections.end(), [&](const auto& s) {
      return Lower(s.first) == Lower(item.section);
    });
    if (section == file.sections.end()) {
      file.sections.push_back({item.section, {}});
      section = file.sections.end() - 1;
    }
    section->second.push_back(item.key);
  }
  // Writes one text per file, in the order the files were first named, with CRLF line ends and
  // every key set to 1: keys k1 and k2 under section S give "[S]\r\nk1=1\r\nk2=1\r\n".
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
  struct File {
    std::string path;
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  };
  // The map sorts its keys by comparable path, so order_ keeps the order in which the files were
  // first seen.
  std::map<std::string, File> files_;
  std::vector<std::string> order_;
};

// Reads one item of a phase into a PlanItem and records what the item names in the Installation.
// Absolute file, folder and program paths are pushed directly, while ini keys wait in ini_ and
// reach the Installation only when Finish is called after the last Read.
class ItemReader {
 public:
  ItemReader(ScriptReader& reader, Installation* installation)
      : reader_(reader), installation_(installation) {}

  PlanItem Read(const PhaseKind& phase, int32_t number);
  void Finish() { ini_.AddTo(installation_); }

 private:
  PlanItem Run(char letter, int32_t number);
  PlanItem ListItem(char letter, int32_t number);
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

// Any letter not listed, 'o' included, is read as an extra removal.
PlanItem ItemReader::Read(const PhaseKind& phase, int32_t number) {
  switch (phase.letter) {
    case 'b':
    case 'a':
      return Run(phase.letter, number);
    case 'u':
    case 'f':
    case 'e':
      return ListItem(phase.letter, number);
    case 'i':
      return Ini(number);
    case 'r':
      return Registry(number);
    case 'n':
      return Font(number);
    default:
      return Extra(number);
  }
}

PlanItem ItemReader::Run(char letter, int32_t number) {
  const RunItem run = ReadRunItem(reader_, letter, number);
  PlanItem item;
  item.section = NumberedSection(letter, number);
  item.action = "run";
  item.values = {{"file", run.file},
                 {"parameters", run.parameters},
                 {"showCommand", std::to_string(run.showCommand)},
                 {"waitFlag", std::to_string(run.waitFlag)}};
  // Only a wait flag of exactly 1 reads as waiting; every other number is reported as no waiting.
  item.summary = "start " + run.file +
                 (run.parameters.empty() ? "" : " with parameters " + run.parameters) +
                 ", show command " + std::to_string(run.showCommand) +
                 (run.waitFlag == 1 ? ", wait until it ends" : ", no waiting");
  if (IsAbsolutePath(run.file)) installation_->programs.push_back(run.file);
  return item;
}

PlanItem ItemReader::ListItem(char letter, int32_t number) {
  // The list section of this letter is selected before the key is read, and the item is named by
  // the letter as its section and its number as its key.
  SelectListSection(reader_, letter);
  const std::string path = ReadListItem(reader_, number);
  PlanItem item;
  item.section = std::string(1, letter);
  item.key = std::to_string(number);
  item.values = {{"path", path}};
  if (letter == 'u') {
    item.action = "unregister";
    item.summary = "unregister the library " + path;
    AddFile(path);
  } else if (letter == 'f') {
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

PlanItem ItemReader::Ini(int32_t number) {
  const IniItem ini = ReadIniItem(reader_, number);
  PlanItem item;
  item.section = NumberedSection('i', number);
  item.action = "ini";
  item.values = {{"file", ini.file}, {"section", ini.section}, {"key", ini.key}};
  item.summary = "remove the key " + ini.key + " of [" + ini.section + "] in " + ini.file;
  // The key also goes into the ini file text that Finish adds to the Installation.
  ini_.Add(ini);
  return item;
}

PlanItem ItemReader::Registry(int32_t number) {
  const RegistryItem registry = ReadRegistryItem(reader_, number);
  PlanItem item;
  item.section = NumberedSection('r', number);
  item.action = "registry";
  item.values = {{"root", std::to_string(registry.rootIndex)},
                 {"key", registry.keyPath},
                 {"value", registry.valueName}};
  // When RootShortName gives no name for the index, the summary shows "root" and the number.
  const std::string root = RootShortName(registry.rootIndex);
  item.summary = "delete the value \"" + registry.valueName + "\" of " +
                 (root.empty() ? "root " + std::to_string(registry.rootIndex) : root) + "\\" +
                 registry.keyPath;
  return item;
}

PlanItem ItemReader::Font(int32_t number) {
  const FontItem font = ReadFontItem(reader_, number);
  PlanItem item;
  item.section = NumberedSection('n', number);
  item.action = "font";
  item.values = {{"name", font.valueName}, {"file", font.file}};
  item.summary = "remove the font entry \"" + font.valueName + "\", unload and delete " + font.file;
  AddFile(font.file);
  return item;
}

PlanItem ItemReader::Extra(int32_t number) {
  const ExtraItem extra = ReadExtraItem(reader_, number);
  PlanItem item;
  item.section = NumberedSection('o', number);
  item.values = {{"kind", std::to_string(extra.kind)}, {"path", extra.path}};
  // Both folder kinds add their path to the folders, and an unknown kind becomes the action
  // "nothing" with its number shown in the summary.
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

// The folders that the climb after an item removes when they are left empty, up to the first
// one that other applications share (which is never empty in practice).
std::vector<std::string> MayRemove(const std::string& path) {
  std::vector<std::string> folders;
  for (const std::string& folder : ClimbChain(path)) {
    const FolderRole role = RoleOfFolder(folder);
    // The climb stops at the first folder whose role is neither None nor UserContent, so that
    // folder and all after it are left out.
    if (role != FolderRole::None && role != FolderRole::UserContent) break;
    folders.push_back(folder);
  }
  return folders;
}

// The path whose removal starts a climb, when the item's first line comes from one.
std::string PrunedPath(const PlanItem& item) {
  if (item.log.empty()) return "";
  // A listed file or folder has only its path in values, and an extra removal has the path after
  // the kind, so the last value is the path in both cases; a tree gives no path. For ini, the
  // first value is the file.
  if (item.action == "file" || item.action == "folder") return item.values.back().second;
  if (item.action == "ini") return item.values.front().second;
  return "";
}

// Reads the capped counts from planned, so at most kPlanItemLimit items are read in all.
// phase.count here is the capped count, which BuildPlan replaces with the script's own, and a
// negative count reads nothing.
void ReadPhases(const ScriptIndex& script, const SettingsTable& planned, Plan* plan,
                Installation* installation) {
  IndexedProfile profile(script);
  ScriptReader reader(profile, "Uninstall.ini");
  ItemReader items(reader, installation);
  for (const PhaseKind& kind : Phases()) {
    PlanPhase phase;
    phase.number = kind.number;
    phase.name = kind.name;
    phase.countName = RoleOf(kind.count).name;
    phase.count = planned.SettingAsInt(kind.count);
    phase.planned = std::max(phase.count, 0);
    for (int32_t done = 0; done < phase.planned; ++done) {
      // Numbers start at kind.first: a count of 3 reads items 0, 1 and 2 for ini entries, and 1, 2
      // and 3 for every other kind.
      phase.items.push_back(items.Read(kind, kind.first + done));
    }
    plan->phases.push_back(std::move(phase));
  }
  // Must come after every phase, since only then are all ini keys known.
  items.Finish();
}

// Simulated items are matched by position across all phases in order, so the fifth item overall
// takes run.items[4]; items past the end of run.items keep an empty log.
void MergeRun(const SimulatedRun& run, Plan* plan) {
  plan->start.log = run.start;
  size_t step = 0;
  for (PlanPhase& phase : plan->phases) {
    for (PlanItem& item : phase.items) {
      if (step < run.items.size()) item.log = run.items[step];
      ++step;
      if (!plan->assumeInstalled) item.mayRemove = MayRemove(PrunedPath(item));
      if (item.action == "ini" && !item.log.empty()) {
        item.condition = "only when no entry is left in the ini file";
      }
    }
  }
  plan->closing = run.closing;
  plan->log = run.log;
  plan->pausedLines = run.pausedLines;
  if (!plan->assumeInstalled) plan->start.mayRemove = MayRemove(plan->installedScriptPath);
}

}  // namespace

Plan BuildPlan(const ScriptIndex& script, const PlanSource& source) {
  Plan plan;
  plan.uninstallerFile = source.uninstallerFile;
  plan.scriptFile = source.scriptFile;
  plan.installedScriptPath = source.installedScriptPath;
  plan.installedScriptFrom = source.installedScriptFrom;
  plan.bitmapChecked = source.bitmapChecked;
  plan.bitmapWidth = source.bitmapWidth;
  plan.bitmapHeight = source.bitmapHeight;
  plan.assumeInstalled = source.assumeInstalled;
  plan.start.action = "file";
  plan.start.summary = "delete the installed script " + source.installedScriptPath;
  plan.start.values = {{"path", source.installedScriptPath}};

  IndexedProfile profile(script);
  ScriptReader reader(profile, "Uninstall.ini");
  SettingsTable settings;
  settings.Load(reader);
  plan.hasBitmapSetting = settings.SettingIsOn(HasBitmap);

  // With a limit of 100000 and counts of 60000 then 50000, the first count is kept, the second is
  // set to 40000 and every later positive count is set to 0; negative counts use no budget.
  SettingsTable planned = settings;
  int32_t budget = kPlanItemLimit;
  for (const PhaseKind& kind : Phases()) {
    const int32_t count = std::max(settings.SettingAsInt(kind.count), 0);
    if (count > budget) planned.Set(kind.count, std::to_string(budget));
    budget -= std::min(count, budget);
  }
  Installation installation;
  ReadPhases(script, planned, &plan, &installation);
  // Each phase reports the script's own count and text, not the capped ones, and plan.items adds
  // the uncapped counts with negatives taken as zero; phase.number is 1-based, hence the minus
  // one.
  for (PlanPhase& phase : plan.phases) {
    phase.countText = settings.Text(Phases()[phase.number - 1].count);
    phase.count = settings.SettingAsInt(Phases()[phase.number - 1].count);
    plan.items += std::max(phase.count, 0);
  }
  plan.totalSteps = settings.SettingAsInt(TotalSteps);
  plan.totalStepsText = settings.Text(TotalSteps);
  if (IsAbsolutePath(source.installedScriptPath)) {
    installation.files.push_back(source.installedScriptPath);
  }
  // The simulation starts from the gathered installation only when assumeInstalled is set, and
  // otherwise from an empty one.
  const SimulatedRun run = SimulateRun(script, planned, source.installedScriptPath,
                                       source.assumeInstalled ? installation : Installation());
  MergeRun(run, &plan);
  AddWarnings(script, settings, run, &plan);
  return plan;
}

}  // namespace uninstall::builder
