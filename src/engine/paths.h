#pragma once
#include <string>

namespace uninstall {

// The path from its start up to and including its last ':', '\' or '/'; "" when it holds none.
std::string FolderPart(const std::string& path);
// FolderPart with one trailing backslash removed (a trailing '/' or ':' stays).
std::string ParentPath(const std::string& path);
// Whether two paths are written alike as the file system compares them: letters a to z without
// case, '/' and '\' alike. Different spellings of one place (short names, "..") are not seen.
bool SamePath(const std::string& first, const std::string& second);

}  // namespace uninstall
