/*
 * Splits the folder part off a path and compares paths by spelling, folding letter case and slash
 * direction.
 */
#include "engine/paths.h"
#include "text/ascii.h"

namespace uninstall {

std::string FolderPart(const std::string& path) {
  const size_t last = path.find_last_of(":\\/");
  if (last == std::string::npos) return std::string();
  // "C:\a\b.txt" gives "C:\a\", and "C:x" gives "C:".
  return path.substr(0, last + 1);
}

std::string ParentPath(const std::string& path) {
  std::string parent = FolderPart(path);
  // "C:\a\b" gives "C:\a", and "C:\a" gives "C:".
  if (!parent.empty() && parent.back() == '\\') parent.pop_back();
  return parent;
}

bool SamePath(const std::string& first, const std::string& second) {
  // Paths of different lengths are unequal at once, since folding never changes the length.
  if (first.size() != second.size()) return false;
  const auto fold = [](char c) { return c == '/' ? '\\' : UpperAscii(c); };
  for (size_t i = 0; i < first.size(); ++i) {
    if (fold(first[i]) != fold(second[i])) return false;
  }
  return true;
}

}  // namespace uninstall
