// Read-only folders and ini files refuse changes on Windows, but not under Wine running as root
// (it drops a folder's read-only attribute and writes read-only ini files), so these cases are
// checked here, on the fakes. Read-only files are refused under Wine too; the Windows fault
// table has them.
#include <gtest/gtest.h>

#include "engine/file_removal.h"
#include "engine/ini_removal.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

TEST(ReadOnly, AFolderStaysItsLineIsWrittenAndTheClimbStopsAtIt) {
  EngineFixture f;
  f.files.AddFile("C:\\App\\keep.txt");
  f.files.AddFolder("C:\\App\\Locked", /*readOnly=*/true);
  f.files.AddFolder("C:\\App\\Data\\Frozen", /*readOnly=*/true);
  f.files.AddFile("C:\\App\\Data\\Frozen\\x.txt");
  RemoveFolderAndPrune(f.run, "C:\\App\\Locked");
  // What is inside a read-only folder can go; the folder itself cannot.
  DeleteFileAndPrune(f.run, "C:\\App\\Data\\Frozen\\x.txt");
  EXPECT_EQ(f.window.log,
            (Lines{"Removed folder C:\\App\\Locked", "Deleted file C:\\App\\Data\\Frozen\\x.txt"}));
  EXPECT_TRUE(f.files.IsFolder("C:\\App\\Locked"));
  EXPECT_FALSE(f.files.Exists("C:\\App\\Data\\Frozen\\x.txt"));
  EXPECT_TRUE(f.files.IsFolder("C:\\App\\Data\\Frozen"));
  EXPECT_TRUE(f.files.Exists("C:\\App\\keep.txt"));
}

TEST(ReadOnly, AnIniFileKeepsItsEntryAndIsNotDeleted) {
  EngineFixture f;
  const std::string text = "[App]\r\nPath=C:\\App\r\n";
  f.files.AddFile("C:\\Win\\app.ini", text, /*readOnly=*/true);
  RemoveIniEntry(f.run, "C:\\Win\\app.ini", "App", "Path");
  std::string after;
  ASSERT_TRUE(f.files.ReadText("C:\\Win\\app.ini", &after));
  EXPECT_EQ(after, text);
  EXPECT_TRUE(f.window.log.empty());
}

}  // namespace
}  // namespace uninstall
