#pragma once
#include <string>
#include <vector>

namespace uninstall::builder {

// What the plan knows about Windows paths without a Windows machine: which are absolute, which
// folders belong to the system or the user rather than to one application, and where the climb
// of emptied folders goes.

// "C:\..." , "C:/..." or "\\server\share...": a path that does not depend on the current folder.
bool IsAbsolutePath(const std::string& path);

enum class FolderRole {
  None,       // an application's own folder, or unknown
  DriveRoot,  // "C:", "C:\", "\\server\share"
  AppHome,    // where applications keep their folders: Program Files, ProgramData, AppData\Roaming
  System,     // never empty: the Windows folder and its system folders, Users, a user profile
  UserContent,  // the user's own places, which can be empty: Desktop, Documents, Start Menu, ...
};

// The role of a folder by its path (compared without case; '/' and '\' alike). Every folder
// that holds a shared folder is shared itself, so a tree removal of anything but None takes
// something that other applications or the user rely on.
FolderRole RoleOfFolder(const std::string& path);
// "the Windows folder", "a user profile", ...: for messages.
std::string DescribeRole(FolderRole role);
bool IsShared(FolderRole role);

// The folders the climb after removing `path` tries, bottom up: ParentPath again and again until
// it stops changing or gives "". A bare drive ("C:") is left out: removing it always fails.
std::vector<std::string> ClimbChain(const std::string& path);

// Paths compared as Windows compares names: without case, '/' as '\', one trailing '\' ignored.
std::string ComparablePath(const std::string& path);

}  // namespace uninstall::builder
