/*
 * Runs DeleteFileAndPrune, RemoveFolderAndPrune and DeleteFolderTree against EngineFixture's fake
 * file system. Each check covers the log lines written, which paths disappear or remain, and what
 * a tree removal passes to the shell. Each RemovalCase is built by Removing and its chained
 * setters, and a single test runs all of them next to a C:\App2 file that must survive. A second
 * test reads the call trace to show that the upward climb stops at its first failed folder
 * removal.
 */
#include <gtest/gtest.h>

#include "engine/file_removal.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Paths = std::vector<std::string>;

enum class Op { File, Folder, Tree };

// One removal: what exists before (files with their folders, then empty folders), what is
// given, the log, what is gone and kept after, and what DeleteFolderTree handed to the shell.
struct RemovalCase {
  const char* name;
  Op op;
  std::string path;
  Paths files;
  Paths folders;
  // Applies to every file in files, not to one of them.
  bool readOnly = false;
  Paths log;
  Paths gone;
  Paths kept;
  Paths shellEntries;

  // Each setter returns *this, so a case reads as one chained expression in Cases.
  RemovalCase& Given(Paths given) {
    files = std::move(given);
    return *this;
  }
  RemovalCase& GivenFolders(Paths given) {
    folders = std::move(given);
    return *this;
  }
  RemovalCase& ReadOnly() {
    readOnly = true;
    return *this;
  }
  RemovalCase& Logs(Paths lines) {
    log = std::move(lines);
    return *this;
  }
  RemovalCase& Removes(Paths paths) {
    gone = std::move(paths);
    return *this;
  }
  RemovalCase& Keeps(Paths paths) {
    kept = std::move(paths);
    return *this;
  }
  RemovalCase& HandsTheShell(Paths entries) {
    shellEntries = std::move(entries);
    return *this;
  }
};

RemovalCase Removing(const char* name, Op op, std::string path) {
  RemovalCase c;
  c.name = name;
  c.op = op;
  c.path = std::move(path);
  return c;
}

// The fixture's current folder. Relative paths in the cases resolve here, and so does a bare "C:".
const std::string kTemp = "C:\\users\\root\\Temp";

std::vector<RemovalCase> Cases() {
  // Worked traces. C:\App\Data\x.txt removes Data, then App, and never tries C:\. A missing file
  // is still logged and its empty folder pruned. A read-only file stays and no folder line
  // follows. Sub\x.txt climbs only to Sub. A bare x.txt climbs nowhere. A tree hands the shell the
  // folder without its trailing backslash. An empty path or a drive as a tree hands an empty
  // entry.
  return {
      Removing("the climb stops at the drive", Op::File, "C:\\App\\Data\\x.txt")
          .Given({"C:\\App\\Data\\x.txt"})
          .Logs({"Deleted file C:\\App\\Data\\x.txt", "Removed folder C:\\App\\Data",
                 "Removed folder C:\\App"})
          .Removes({"C:\\App"}),
      Removing("a missing file still logs and prunes its empty folder", Op::File,
               "C:\\App\\Data\\gone.txt")
          .Given({"C:\\App\\other.txt"})
          .GivenFolders({"C:\\App\\Data"})
          .Logs({"Deleted file C:\\App\\Data\\gone.txt", "Removed folder C:\\App\\Data"})
          .Removes({"C:\\App\\Data"})
          .Keeps({"C:\\App\\other.txt"}),
      Removing("a read-only file stays and so does its folder", Op::File, "C:\\App\\x.txt")
          .Given({"C:\\App\\x.txt"})
          .ReadOnly()
          .Logs({"Deleted file C:\\App\\x.txt"})
          .Keeps({"C:\\App\\x.txt"}),
      Removing("a folder still holding a file is logged but stays", Op::Folder, "C:\\App\\Data")
          .Given({"C:\\App\\Data\\keep.txt"})
          .Logs({"Removed folder C:\\App\\Data"})
          .Keeps({"C:\\App\\Data\\keep.txt"}),
      Removing("a trailing backslash makes the first parent the folder itself", Op::Folder,
               "C:\\App\\Data\\")
          .GivenFolders({"C:\\App\\Data"})
          .Logs({"Removed folder C:\\App\\Data\\"})
          .Removes({"C:\\App\\Data"})
          .Keeps({"C:\\App"}),
      Removing("slashes stop the climb at the first parent", Op::File, "C:/App/Data/x.txt")
          .Given({"C:\\App\\Data\\x.txt"})
          .Logs({"Deleted file C:/App/Data/x.txt", "Removed folder C:/App/Data/"})
          .Removes({"C:\\App\\Data"})
          .Keeps({"C:\\App"}),
      Removing("a bare relative name touches no folder", Op::File, "x.txt")
          .Given({kTemp + "\\x.txt"})
          .Logs({"Deleted file x.txt"})
          .Removes({kTemp + "\\x.txt"})
          .Keeps({kTemp}),
      Removing("a relative path climbs to its first level only", Op::File, "Sub\\x.txt")
          .Given({kTemp + "\\Sub\\x.txt"})
          .Logs({"Deleted file Sub\\x.txt", "Removed folder Sub"})
          .Removes({kTemp + "\\Sub"})
          .Keeps({kTemp}),
      Removing("an empty file path does nothing", Op::File, "")
          .Given({"C:\\App\\x.txt"})
          .Keeps({"C:\\App\\x.txt"}),
      Removing("an empty folder path does nothing", Op::Folder, "")
          .GivenFolders({"C:\\App"})
          .Keeps({"C:\\App"}),
      Removing("a drive root is logged and stays", Op::Folder, "C:\\")
          .Given({"C:\\App\\x.txt"})
          .Logs({"Removed folder C:\\"})
          .Keeps({"C:\\App\\x.txt"}),
      Removing("a tree goes whole, its emptied parent stays", Op::Tree, "C:\\App\\Cache\\")
          .Given({"C:\\App\\Cache\\a\\b.bin", "C:\\App\\Cache\\c.bin"})
          .Logs({"Removed folder C:\\App\\Cache\\"})
          .Removes({"C:\\App\\Cache"})
          .Keeps({"C:\\App"})
          .HandsTheShell({"C:\\App\\Cache"}),
      Removing("a tree without trailing backslash hands the same entry", Op::Tree, "C:\\App\\Cache")
          .Given({"C:\\App\\Cache\\c.bin"})
          .Logs({"Removed folder C:\\App\\Cache"})
          .Removes({"C:\\App\\Cache"})
          .Keeps({"C:\\App"})
          .HandsTheShell({"C:\\App\\Cache"}),
      Removing("an empty tree path logs and hands an empty list", Op::Tree, "")
          .Given({kTemp + "\\keep.txt"})
          .Logs({"Removed folder "})
          .Keeps({kTemp + "\\keep.txt"})
          .HandsTheShell({""}),
      // "C:" is the current folder of drive C, that is the temporary folder of the run.
      Removing("a drive root is never handed to the shell as a tree", Op::Tree, "C:\\")
          .Given({kTemp + "\\keep.txt", "C:\\App\\x.txt"})
          .Logs({"Removed folder C:\\"})
          .Keeps({kTemp + "\\keep.txt", "C:\\App\\x.txt"})
          .HandsTheShell({""}),
      Removing("a bare drive is never handed to the shell as a tree", Op::Tree, "C:")
          .Given({kTemp + "\\keep.txt"})
          .Logs({"Removed folder C:"})
          .Keeps({kTemp + "\\keep.txt"})
          .HandsTheShell({""}),
  };
}

TEST(EngineFiles, RemovalsLogAndPruneExactlyTheirChain) {
  for (const RemovalCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new fixture per case, so no file, log or trace carries over between cases.
    EngineFixture f;
    for (const auto& file : c.files) f.files.AddFile(file, "data", c.readOnly);
    for (const auto& folder : c.folders) f.files.AddFolder(folder);
    // C:\App2 shares the text prefix C:\App, so a removal that matched paths by prefix alone would
    // take it too.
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
    // Each traced shell call reads "tree <entry>", and substr(5) drops the five characters of
    // "tree ".
    for (const auto& call : f.Calls({"tree"})) entries.push_back(call.substr(5));
    EXPECT_EQ(entries, c.shellEntries);
    // An empty file or folder path touches nothing at all. An empty tree path still makes the
    // shell call with an empty entry, so that case is excluded here.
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
  // keep.txt keeps C:\App occupied, so its rmdir fails and the climb stops there without trying
  // C:\. Each parent appears once.
  EXPECT_EQ(f.Calls({"delete", "rmdir"}),
            (Paths{"delete C:\\App\\Data\\x.txt", "rmdir C:\\App\\Data ok", "rmdir C:\\App fail"}));
}

}  // namespace
}  // namespace uninstall
