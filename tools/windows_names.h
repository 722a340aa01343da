#pragma once
#include <string>

namespace uninstall::builder {

// Why Windows cannot hold a file or folder of this name (one path element, UTF-8), or "" when
// it can: a reserved device name (with or without an extension), a trailing dot or blank, a
// character the system refuses in names.
std::string WindowsNameProblem(const std::string& name);

// The longest full path the uninstaller's ANSI file calls take (MAX_PATH less the NUL).
constexpr size_t kMaxAnsiPath = 259;

}  // namespace uninstall::builder
