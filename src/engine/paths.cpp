#include "engine/paths.h"

namespace uninstall {

std::string FolderPart(const std::string& path) {
  const size_t last = path.find_last_of(":\\/");
  if (last == std::string::npos) return std::string();
  return path.substr(0, last + 1);
}

std::string ParentPath(const std::string& path) {
  std::string parent = FolderPart(path);
  if (!parent.empty() && parent.back() == '\\') parent.pop_back();
  return parent;
}

}  // namespace uninstall
