/*
 * Checks FolderPart and ParentPath over one table of paths.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

struct PathCase {
  const char* path;
  const char* folderPart;
  const char* parentPath;
};

TEST(Paths, FolderPartAndParentPath) {
  // FolderPart keeps everything up to its last backslash, slash or drive colon; ParentPath drops
  // only a trailing backslash from that, so C:/App/ keeps its slash.
  const PathCase cases[] = {
      {"C:\\App\\Data\\x.txt", "C:\\App\\Data\\", "C:\\App\\Data"},
      {"C:\\App\\Data", "C:\\App\\", "C:\\App"},
      {"C:\\App", "C:\\", "C:"},
      {"C:", "C:", "C:"},
      {"C:\\App\\Data\\", "C:\\App\\Data\\", "C:\\App\\Data"},
      {"C:/App/x.txt", "C:/App/", "C:/App/"},
      {"x.txt", "", ""},
      {"", "", ""},
      {"C:cleanup.exe", "C:", "C:"},
      {"\\\\server\\share\\f", "\\\\server\\share\\", "\\\\server\\share"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folderPart) << c.path;
    EXPECT_EQ(ParentPath(c.path), c.parentPath) << c.path;
  }
}

}  // namespace
}  // namespace uninstall
