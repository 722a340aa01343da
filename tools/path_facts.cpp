/*
 * Classifies Windows folder paths by where they sit, so a shared or well-known folder can be told
 * from an application's own. A path is lowered, given backslashes, and split into the levels below
 * its drive or share. Those levels are then matched against fixed lists of English folder names
 * under Program Files, Windows, ProgramData, user profiles and Temp. ClimbChain lists the parents
 * a climb from a path would visit, and ComparablePath gives the form in which paths are compared.
 */
#include "tools/path_facts.h"

#include "engine/paths.h"
#include "text/ascii.h"

namespace uninstall::builder {
namespace {

// The levels below the drive or share, lower case; false for a path that is not absolute.
bool Levels(const std::string& path, std::vector<std::string>* levels) {
  // A relative path gets no levels, and the caller then gives it no known role.
  if (!IsAbsolutePath(path)) return false;
  std::string rest = LowerAscii(path);
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  // A drive path's levels start after its three-character root, so "C:\" leaves no levels and
  // counts as a drive root.
  size_t start = 3;  // after "c:\"
  // For "\\srv\share\app" the server's backslash is at 5 and the share's at 11, so the levels
  // start at "app". "\\srv\share" alone leaves no levels.
  if (rest.compare(0, 2, "\\\\") == 0) {
    // \\server\share is the root of a network path.
    const size_t server = rest.find('\\', 2);
    const size_t share = server == std::string::npos ? server : rest.find('\\', server + 1);
    start = share == std::string::npos ? rest.size() : share + 1;
  }
  std::string level;
  // Empty pieces from doubled or trailing separators are skipped, so "c:\a\\b\" gives "a" and "b".
  for (size_t i = start; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '\\') {
      if (!level.empty()) levels->push_back(level);
      level.clear();
    } else {
      level += rest[i];
    }
  }
  return true;
}

bool In(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* candidate : words) {
    if (word == candidate) return true;
  }
  return false;
}

// Folders inside a user profile (after "Users\name\") and what they are.
FolderRole ProfileFolderRole(const std::vector<std::string>& levels, size_t from) {
  // Joins the levels below the profile, such as "appdata\roaming", so they can be matched as whole
  // strings.
  std::string rest;
  for (size_t i = from; i < levels.size(); ++i) rest += (rest.empty() ? "" : "\\") + levels[i];
  // The order of checks matters. "appdata" directly in the profile is a system folder before the
  // one-level rule below could make it the user's, while "appdata\roaming\vendor" matches nothing
  // and gives None.
  if (In(rest,
         {"appdata", "local settings", "appdata\\local\\microsoft", "appdata\\roaming\\microsoft",
          "appdata\\roaming\\microsoft\\windows", "application data\\microsoft"})) {
    return FolderRole::System;
  }
  if (In(rest, {"appdata\\roaming", "appdata\\local", "appdata\\locallow", "application data",
                "local settings\\application data"})) {
    return FolderRole::AppHome;
  }
  // Any other folder right inside the profile is the user's (Desktop, Documents, Favorites...).
  if (levels.size() == from + 1) return FolderRole::UserContent;
  if (In(rest, {"appdata\\local\\temp", "local settings\\temp",
                "appdata\\roaming\\microsoft\\windows\\start menu",
                "appdata\\roaming\\microsoft\\windows\\start menu\\programs",
                "appdata\\roaming\\microsoft\\windows\\start menu\\programs\\startup",
                "appdata\\roaming\\microsoft\\windows\\sendto",
                "appdata\\roaming\\microsoft\\windows\\templates", "start menu\\programs",
                "start menu\\programs\\startup", "my documents\\my music",
                "my documents\\my pictures", "my documents\\my videos"})) {
    return FolderRole::UserContent;
  }
  return FolderRole::None;
}

// The first level picks the group of rules, and any top level not listed gives None. For example,
// "C:\Program Files\Common Files" is AppHome, "C:\Program Files\Tool" is None,
// "C:\Windows\System32" is System, and "C:\Windows\Temp" is UserContent.
FolderRole RoleOfLevels(const std::vector<std::string>& levels) {
  if (levels.empty()) return FolderRole::DriveRoot;
  const std::string& top = levels[0];
  const size_t depth = levels.size();
  if (In(top, {"program files", "program files (x86)"})) {
    if (depth == 1) return FolderRole::AppHome;
    if (depth == 2 && levels[1] == "common files") return FolderRole::AppHome;
    return FolderRole::None;
  }
  if (In(top, {"windows", "winnt"})) {
    if (depth == 1) return FolderRole::System;
    if (depth == 2 && In(levels[1], {"system", "system32", "syswow64", "fonts", "inf", "help",
                                     "media", "web", "resources", "winsxs"})) {
      return FolderRole::System;
    }
    if (depth == 2 && levels[1] == "temp") return FolderRole::UserContent;
    return FolderRole::None;
  }
  if (top == "programdata") {
    if (depth == 1) return FolderRole::AppHome;
    std::string rest;
    for (size_t i = 1; i < depth; ++i) rest += (rest.empty() ? "" : "\\") + levels[i];
    if (In(rest, {"microsoft", "microsoft\\windows"})) return FolderRole::System;
    if (In(rest, {"microsoft\\windows\\start menu", "microsoft\\windows\\start menu\\programs",
                  "microsoft\\windows\\start menu\\programs\\startup"})) {
      return FolderRole::UserContent;
    }
    return FolderRole::None;
  }
  if (In(top, {"users", "documents and settings"})) {
    if (depth <= 2) return FolderRole::System;  // Users itself, and each profile
    // Profile levels start after "users" and the profile name, at index 2.
    return ProfileFolderRole(levels, 2);
  }
  if (top == "temp" && depth == 1) return FolderRole::UserContent;
  return FolderRole::None;
}

}  // namespace

// Accepts "X:\" or "X:/" with an ASCII letter, or a "\\" network path whose third character is not
// a backslash. "C:" and "C:file" are not absolute.
bool IsAbsolutePath(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) {
    // OR with 0x20 lower-cases an ASCII capital, and only letters land in a to z afterwards.
    const char drive = static_cast<char>(path[0] | 0x20);
    return drive >= 'a' && drive <= 'z';
  }
  return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

// A relative path gives None, the same role as an application's own folder.
FolderRole RoleOfFolder(const std::string& path) {
  // A bare drive designator stands for the drive's root as far as the climb is concerned.
  if (path.size() == 2 && path[1] == ':') return FolderRole::DriveRoot;
  std::vector<std::string> levels;
  if (!Levels(path, &levels)) return FolderRole::None;
  return RoleOfLevels(levels);
}

std::string DescribeRole(FolderRole role) {
  switch (role) {
    case FolderRole::DriveRoot:
      return "a drive root";
    case FolderRole::AppHome:
      return "a folder that holds the folders of many applications";
    case FolderRole::System:
      return "a system folder";
    case FolderRole::UserContent:
      return "a folder of the user's own";
    default:
      return "an application's folder";
  }
}

// Drive roots and AppHome, System and UserContent folders all count; only None does not.
bool IsShared(FolderRole role) { return role != FolderRole::None; }

// Collects each parent above path, nearest first, leaving out bare drive designators such as "C:".
// The path itself is not in the chain.
std::vector<std::string> ClimbChain(const std::string& path) {
  std::vector<std::string> chain;
  std::string reached = path;
  for (;;) {
    const std::string parent = ParentPath(reached);
    // "C:\App\Data\" gives "C:\App\Data": the same folder, already tried, so the climb ends.
    if (parent.empty() || ComparablePath(parent) == ComparablePath(reached)) break;
    if (!(parent.size() == 2 && parent[1] == ':')) chain.push_back(parent);
    reached = parent;
  }
  return chain;
}

// Only ASCII case is folded, and both kinds of slash become backslashes. One trailing backslash is
// dropped, so "C:/App" and "c:\app\" compare equal, and "C:\" becomes "c:".
std::string ComparablePath(const std::string& path) {
  std::string text = LowerAscii(path);
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  if (text.size() > 1 && text.back() == '\\') text.pop_back();
  return text;
}

}  // namespace uninstall::builder
