/*
 * Checks each plan item for likely mistakes and appends warnings to plan->warnings.
 * AddItemWarnings makes one ItemChecks, checks the start item's climb first, then checks every
 * item of every phase in order. Each item is handed by action to the path, climb, tree, registry,
 * ini and run checks. The ItemChecks object remembers the first label for each identity, so later
 * repeats can name it. Items whose section or list key is absent from the script are skipped, and
 * CheckFolderOrder finally looks across all items for a folder removed before something inside it.
 */
#include <algorithm>
#include <map>

#include "engine/paths.h"
#include "platform/registry.h"
#include "text/ascii.h"
#include "tools/path_facts.h"
#include "tools/plan/checks.h"

namespace uninstall::builder {
namespace {

std::string Label(const PlanItem& item) {
  return item.key.empty() ? item.section : item.section + "/" + item.key;
}

std::string Value(const PlanItem& item, const std::string& name) {
  // Returns the first value with that name, or "" when there is none, so an absent value reads
  // like an empty one.
  for (const auto& [key, value] : item.values) {
    if (key == name) return value;
  }
  return "";
}

// Whether the item's section (or list key) is in the script at all; items past the sections
// present are reported once by the count checks.
bool IsPresent(const ScriptIndex& script, const PlanItem& item) {
  // A list-key item needs both its section and its key in the script.
  if (item.key.empty()) return script.Find(item.section) != nullptr;
  return script.Find(item.section) != nullptr && script.HasKey(item.section, item.key);
}

class ItemChecks {
 public:
  ItemChecks(const ScriptIndex& script, Plan* plan) : script_(script), plan_(plan) {}

  void Check(const PlanItem& item);
  // The start item's path is judged as a file, so the folder-only drive-root and shared-folder
  // checks do not apply to it.
  void CheckStart(const PlanItem& start) { Climb(start, Value(start, "path"), false); }

 private:
  void Warn(const std::string& text) { plan_->warnings.push_back(text); }
  void Run(const PlanItem& item);
  void Ini(const PlanItem& item);
  void Registry(const PlanItem& item);
  void Raw(const PlanItem& item, const std::string& key, const std::string& name);
  void Path(const PlanItem& item, const std::string& path, const std::string& what);
  void Climb(const PlanItem& item, const std::string& path, bool folder);
  void Tree(const PlanItem& item, const std::string& path);
  void Duplicate(const PlanItem& item, const std::string& pool, const std::string& identity);

  const ScriptIndex& script_;
  Plan* plan_;
  std::map<std::string, std::string> seen_;  // pool + identity -> first label
};

// What an item removes from the file system, for the order check; "" for nothing.
std::string RemovedPath(const PlanItem& item) {
  if (item.action == "file" || item.action == "folder" || item.action == "tree") {
    return Value(item, "path");
  }
  if (item.action == "ini" || item.action == "font") return Value(item, "file");
  return "";
}

// A folder removal is tried once; when a later item removes something inside the folder, the
// folder is not empty yet at that moment and stays. The paths are sorted, so that the items inside
// a folder are found together.
void CheckFolderOrder(const std::vector<const PlanItem*>& items, Plan* plan) {
  std::vector<std::pair<std::string, size_t>> sorted;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string path = RemovedPath(*items[i]);
    // ComparablePath makes case and slash differences sort together. The second member keeps each
    // item's position in plan order.
    if (!path.empty()) sorted.push_back({ComparablePath(path), i});
  }
  std::sort(sorted.begin(), sorted.end());
  for (const auto& [path, index] : sorted) {
    const std::string folder = RemovedPath(*items[index]);
    // Only absolute folder removals that are not drive roots are judged.
    if (items[index]->action != "folder" || !IsAbsolutePath(folder) ||
        RoleOfFolder(folder) == FolderRole::DriveRoot) {
      continue;
    }
    // ComparablePath drops one trailing '\', so adding one gives the prefix of everything inside
    // the folder. Starting lower_bound at index 0 lands on the first such path. Folder C:\App at
    // index 2 and file C:\App\a.txt at index 5: since 5 > 2, the folder is reported with that
    // file.
    const std::string inside = path + "\\";
    size_t first = items.size();
    for (auto it =
             std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(inside, size_t{0}));
         it != sorted.end() && it->first.compare(0, inside.size(), inside) == 0; ++it) {
      // Only later items matter, and the earliest of them is named in the warning.
      if (it->second > index) first = std::min(first, it->second);
    }
    if (first == items.size()) continue;
    plan->warnings.push_back(Label(*items[index]) + " " + folder + " is removed before " +
                             Label(*items[first]) + " takes " + RemovedPath(*items[first]) +
                             " out of it: it is not empty then");
  }
}

// A number whose text converts to something other than it reads.
void ItemChecks::Raw(const PlanItem& item, const std::string& key, const std::string& name) {
  // Checks the raw script text of the numbered key, not the parsed value, so the text as written
  // is what gets judged.
  const std::string problem =
      IntegerProblem(Label(item) + " " + name, script_.Value(item.section, key));
  if (!problem.empty()) Warn(problem);
}

void ItemChecks::Path(const PlanItem& item, const std::string& path, const std::string& what) {
  if (path.empty()) {
    Warn(Label(item) + " has an empty " + what + ": nothing is removed");
  } else if (!IsAbsolutePath(path)) {
    Warn(Label(item) + " " + path +
         " is not a full path: at uninstall time it is taken from the temporary folder");
  }
}

void ItemChecks::Climb(const PlanItem& item, const std::string& path, bool folder) {
  // Relative paths are reported by Path, and no climb is judged for them.
  if (!IsAbsolutePath(path)) return;
  const FolderRole own = RoleOfFolder(path);
  if (folder && own == FolderRole::DriveRoot) {
    Warn(Label(item) + " names " + path + ", a drive root, which is never removed");
    return;
  }
  // A shared folder named by the item itself stops the check here. Its parent is not looked at.
  if (folder && IsShared(own)) {
    Warn(Label(item) + " names " + path + ", " + DescribeRole(own) + ": it is removed when empty");
    return;
  }
  const std::string parent = ParentPath(path);
  const FolderRole parentRole = RoleOfFolder(parent);
  if (parentRole == FolderRole::DriveRoot) {
    Warn(Label(item) + " " + path + " lies directly in the drive root");
    return;
  }
  // The first UserContent folder on the climb gives the warning and ends the check.
  for (const std::string& above : ClimbChain(path)) {
    if (RoleOfFolder(above) == FolderRole::UserContent) {
      Warn("the climb after " + Label(item) + " " + path + " can remove " + above + ", " +
           DescribeRole(FolderRole::UserContent) + ", when nothing else is left in it");
      return;
    }
  }
  // A folder directly in an AppHome folder is not reported, but a file there is. Anything directly
  // in a System folder is reported.
  if (parentRole == FolderRole::System || (!folder && parentRole == FolderRole::AppHome)) {
    Warn(Label(item) + " " + path + " lies directly in " + parent + ", " +
         DescribeRole(parentRole) + ": the climb goes on to it");
  }
}

void ItemChecks::Tree(const PlanItem& item, const std::string& path) {
  if (path.empty()) {
    Warn(Label(item) + " has an empty path: the shell is handed an empty list");
  } else if (path.size() == 2 && path[1] == ':') {
    Warn(Label(item) + " names the drive " + path + ", which is never deleted as a tree");
  } else if (!IsAbsolutePath(path)) {
    Warn(Label(item) + " deletes " + path +
         " with everything in it, but it is not a full path: at uninstall time it is taken from "
         "the temporary folder");
  } else if (IsShared(RoleOfFolder(path))) {
    Warn(Label(item) + " deletes " + path + ", " + DescribeRole(RoleOfFolder(path)) +
         ", with everything in it");
  }
}

void ItemChecks::Duplicate(const PlanItem& item, const std::string& pool,
                           const std::string& identity) {
  // An identity made only of '|' means every part was empty, as with an ini item with no file,
  // section or key ("||"). Such items are not compared.
  if (identity.find_first_not_of('|') == std::string::npos) return;  // nothing named
  // insert keeps the first label, so every later repeat names the first item, not the one just
  // before it.
  const auto [first, inserted] = seen_.insert({pool + "|" + identity, Label(item)});
  if (!inserted) Warn(Label(item) + " repeats " + first->second + " (" + item.summary + ")");
}

void ItemChecks::Run(const PlanItem& item) {
  Raw(item, "2", "show command");
  Raw(item, "3", "wait flag");
  const std::string wait = Value(item, "waitFlag");
  if (wait != "0" && wait != "1") {
    Warn(Label(item) + " wait flag " + wait + " does not wait: only 1 waits");
  }
  if (Value(item, "file").empty()) Warn(Label(item) + " names no program to start");
}

void ItemChecks::Ini(const PlanItem& item) {
  const std::string file = Value(item, "file");
  // A file name with no folder part is not treated as a path, so it gets neither the relative-path
  // warning nor the climb warning.
  if (!file.empty() && FolderPart(file).empty()) {
    Warn(Label(item) + " names the ini file " + file +
         " without a folder: the entry is removed from the Windows folder's file, and the file "
         "itself is never deleted");
  } else {
    Path(item, file, "ini file");
    Climb(item, file, false);
  }
  const std::string section = Value(item, "section");
  const std::string key = Value(item, "key");
  // When both are empty, only the section is named.
  if (section.empty() || key.empty()) {
    Warn(Label(item) + " names no " + (section.empty() ? "section" : "key") + " of the ini file");
  }
  Duplicate(item, "ini", ComparablePath(file) + "|" + LowerAscii(section) + "|" + LowerAscii(key));
}

void ItemChecks::Registry(const PlanItem& item) {
  Raw(item, "0", "root index");
  // The root comes from the parsed value. Raw above has already reported text that converts to
  // something other than it reads.
  const int32_t root = std::stoi(Value(item, "root"));
  if (RootShortName(root).empty()) {
    Warn(Label(item) + " root index " + std::to_string(root) +
         " is not a registry root (0 to 6): nothing is removed");
  }
  if (Value(item, "key").empty()) {
    Warn(Label(item) + " has an empty key path: the value lies directly under the root");
  }
  // The identity is root, key path compared as a path, and value name without case.
  Duplicate(item, "registry",
            Value(item, "root") + "|" + ComparablePath(Value(item, "key")) + "|" +
                LowerAscii(Value(item, "value")));
}

void ItemChecks::Check(const PlanItem& item) {
  // Absent items were already reported by the count checks, so they get no item warnings.
  if (!IsPresent(script_, item)) return;
  const std::string& action = item.action;
  // Sections whose name starts with 'o' also have key 0 checked as the removal kind.
  if (item.section[0] == 'o') Raw(item, "0", "removal kind");
  const std::string path = Value(item, "path");
  if (action == "run") {
    Run(item);
  } else if (action == "unregister") {
    Path(item, path, "library path");
    Duplicate(item, action, ComparablePath(path));
  } else if (action == "font") {
    Path(item, Value(item, "file"), "font file");
    Duplicate(item, action, LowerAscii(Value(item, "name")));
  } else if (action == "ini") {
    Ini(item);
  } else if (action == "file" || action == "folder") {
    Path(item, path, "path");
    Climb(item, path, action == "folder");
    Duplicate(item, action, ComparablePath(path));
  } else if (action == "tree") {
    Tree(item, path);
    Duplicate(item, action, ComparablePath(path));
  } else if (action == "registry") {
    Registry(item);
  } else if (action == "nothing") {
    Warn(Label(item) + " removal kind " + Value(item, "kind") +
         " does nothing (0 file, 1 folder, 2 tree)");
  }
}

}  // namespace

void AddItemWarnings(const ScriptIndex& script, Plan* plan) {
  ItemChecks checks(script, plan);
  // The start item gets only the climb check, before any phase item.
  checks.CheckStart(plan->start);
  std::vector<const PlanItem*> items;
  for (const PlanPhase& phase : plan->phases) {
    for (const PlanItem& item : phase.items) {
      checks.Check(item);
      // These pointers into plan->phases stay valid, because CheckFolderOrder only appends to
      // plan->warnings.
      items.push_back(&item);
    }
  }
  CheckFolderOrder(items, plan);
}

}  // namespace uninstall::builder
