#pragma once
#include <string>

namespace uninstall {

// The path from its start up to and including its last ':', '\' or '/'; "" when it holds none.
std::string FolderPart(const std::string& path);
// FolderPart with one trailing backslash removed (a trailing '/' or ':' stays).
std::string ParentPath(const std::string& path);

}  // namespace uninstall
