#include <gtest/gtest.h>

#include "engine/file_removal.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Paths = std::vector<std::string>;

enum class Op { File, Folder, Tree };

struct RemovalCase {
  const char* name;
  Paths files;    // created first (with their folders)
  Paths folders;  // empty folders created next
  Op op;
  std::string path;
  Paths log;
  Paths gone;
  Paths kept;
  Paths shellEntries;  // what DeleteFolderTree handed to the shell
  bool readOnly = false;
};

const std::string kTemp = "C:\\users\\root\\Temp";

std::vector<RemovalCase> Cases() {
  return {
      {"the climb stops at the drive",
       {"C:\\App\\Data\\x.txt"},
       {},
       Op::File,
       "C:\\App\\Data\\x.txt",
       {"Deleted file C:\\App\\Data\\x.txt", "Removed folder C:\\App\\Data",
        "Removed folder C:\\App"},
       {"C:\\App"},
       {},
       {}},
      {"a missing file still logs and prunes its empty folder",
       {"C:\\App\\other.txt"},
       {"C:\\App\\Data"},
       Op::File,
       "C:\\App\\Data\\gone.txt",
       {"Deleted file C:\\App\\Data\\gone.txt", "Removed folder C:\\App\\Data"},
       {"C:\\App\\Data"},
       {"C:\\App\\other.txt"},
       {}},
      {"a read-only file stays and so does its folder",
       {"C:\\App\\x.txt"},
       {},
       Op::File,
       "C:\\App\\x.txt",
       {"Deleted file C:\\App\\x.txt"},
       {},
       {"C:\\App\\x.txt"},
       {},
       /*readOnly=*/true},
      {"a folder still holding a file is logged but stays",
       {"C:\\App\\Data\\keep.txt"},
       {},
       Op::Folder,
       "C:\\App\\Data",
       {"Removed folder C:\\App\\Data"},
       {},
       {"C:\\App\\Data\\keep.txt"},
       {}},
      {"a trailing backslash makes the first parent the folder itself",
       {},
       {"C:\\App\\Data"},
       Op::Folder,
       "C:\\App\\Data\\",
       {"Removed folder C:\\App\\Data\\"},
       {"C:\\App\\Data"},
       {"C:\\App"},
       {}},
      {"slashes stop the climb at the first parent",
       {"C:\\App\\Data\\x.txt"},
       {},
       Op::File,
       "C:/App/Data/x.txt",
       {"Deleted file C:/App/Data/x.txt", "Removed folder C:/App/Data/"},
       {"C:\\App\\Data"},
       {"C:\\App"},
       {}},
      {"a bare relative name touches no folder",
       {kTemp + "\\x.txt"},
       {},
       Op::File,
       "x.txt",
       {"Deleted file x.txt"},
       {kTemp + "\\x.txt"},
       {kTemp},
       {}},
      {"a relative path climbs to its first level only",
       {kTemp + "\\Sub\\x.txt"},
       {},
       Op::File,
       "Sub\\x.txt",
       {"Deleted file Sub\\x.txt", "Removed folder Sub"},
       {kTemp + "\\Sub"},
       {kTemp},
       {}},
      {"an empty file path does nothing",
       {"C:\\App\\x.txt"},
       {},
       Op::File,
       "",
       {},
       {},
       {"C:\\App\\x.txt"},
       {}},
      {"an empty folder path does nothing",
       {},
       {"C:\\App"},
       Op::Folder,
       "",
       {},
       {},
       {"C:\\App"},
       {}},
      {"a drive root is logged and stays",
       {"C:\\App\\x.txt"},
       {},
       Op::Folder,
       "C:\\",
       {"Removed folder C:\\"},
       {},
       {"C:\\App\\x.txt"},
       {}},
      {"a tree goes whole, its emptied parent stays",
       {"C:\\App\\Cache\\a\\b.bin", "C:\\App\\Cache\\c.bin"},
       {},
       Op::Tree,
       "C:\\App\\Cache\\",
       {"Removed folder C:\\App\\Cache\\"},
       {"C:\\App\\Cache"},
       {"C:\\App"},
       {"C:\\App\\Cache"}},
      {"a tree without trailing backslash hands the same entry",
       {"C:\\App\\Cache\\c.bin"},
       {},
       Op::Tree,
       "C:\\App\\Cache",
       {"Removed folder C:\\App\\Cache"},
       {"C:\\App\\Cache"},
       {"C:\\App"},
       {"C:\\App\\Cache"}},
      {"an empty tree path logs and hands an empty list",
       {kTemp + "\\keep.txt"},
       {},
       Op::Tree,
       "",
       {"Removed folder "},
       {},
       {kTemp + "\\keep.txt"},
       {""}},
      // "C:" is the current folder of drive C, that is the temporary folder of the run.
      {"a drive root is never handed to the shell as a tree",
       {kTemp + "\\keep.txt", "C:\\App\\x.txt"},
       {},
       Op::Tree,
       "C:\\",
       {"Removed folder C:\\"},
       {},
       {kTemp + "\\keep.txt", "C:\\App\\x.txt"},
       {""}},
      {"a bare drive is never handed to the shell as a tree",
       {kTemp + "\\keep.txt"},
       {},
       Op::Tree,
       "C:",
       {"Removed folder C:"},
       {},
       {kTemp + "\\keep.txt"},
       {""}},
  };
}

TEST(EngineFiles, RemovalsLogAndPruneExactlyTheirChain) {
  for (const RemovalCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    for (const auto& file : c.files) f.files.AddFile(file, "data", c.readOnly);
    for (const auto& folder : c.folders) f.files.AddFolder(folder);
    f.files.AddFile("C:\\App2\\sentinel.txt");  // a same-prefix sibling
    switch (c.op) {
      case Op::File:
        DeleteFileAndPrune(f.run, c.path);
        break;
      case Op::Folder:
        RemoveFolderAndPrune(f.run, c.path);
        break;
      case Op::Tree:
        DeleteFolderTree(f.run, c.path);
        break;
    }
    EXPECT_EQ(f.window.log, c.log);
    for (const auto& path : c.gone) EXPECT_FALSE(f.files.Exists(path)) << path;
    for (const auto& path : c.kept) EXPECT_TRUE(f.files.Exists(path)) << path;
    EXPECT_TRUE(f.files.Exists("C:\\App2\\sentinel.txt"));
    Paths entries;
    for (const auto& call : f.Calls({"tree"})) entries.push_back(call.substr(5));
    EXPECT_EQ(entries, c.shellEntries);
    if (c.path.empty() && c.op != Op::Tree) {
      EXPECT_TRUE(f.trace.calls.empty());
    }
  }
}

TEST(EngineFiles, TheClimbTriesEachParentOnceAndStopsAtTheFirstFailure) {
  EngineFixture f;
  f.files.AddFile("C:\\App\\Data\\x.txt");
  f.files.AddFile("C:\\App\\keep.txt");
  DeleteFileAndPrune(f.run, "C:\\App\\Data\\x.txt");
  EXPECT_EQ(f.Calls({"delete", "rmdir"}),
            (Paths{"delete C:\\App\\Data\\x.txt", "rmdir C:\\App\\Data ok", "rmdir C:\\App fail"}));
}

}  // namespace
}  // namespace uninstall
