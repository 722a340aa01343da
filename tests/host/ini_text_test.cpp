#include "text/ini_text.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_profile.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

// The profile functions with buffers other than the program's own (which the contract suite
// covers against the system).
TEST(IniText, SmallBuffersCutValuesAndLines) {
  const std::string text = "[s]\nkey=\"abc\"\nplain=abcdef\nb=2\n";
  EXPECT_EQ(IniReadValue(text, "s", "plain", 0), "");
  EXPECT_EQ(IniReadValue(text, "s", "plain", 1), "");
  EXPECT_EQ(IniReadValue(text, "s", "plain", 4), "abc");
  EXPECT_EQ(IniReadValue(text, "s", "key", 5), "abc");
  EXPECT_EQ(IniReadValue(text, "s", "key", 4), "ab");  // the quote quirk at the buffer's size
  EXPECT_EQ(IniReadValue(text, "s", "key", 2), "a");

  EXPECT_EQ(IniSectionLines(text, "s", 2), Lines{});
  EXPECT_EQ(IniSectionLines(text, "s", 3), Lines{"k"});
  EXPECT_EQ(IniSectionLines(text, "s", 14), (Lines{"key=\"abc\"", "pl"}));
  EXPECT_EQ(IniSectionLines(text, "s", 29), (Lines{"key=\"abc\"", "plain=abcdef", "b=2"}));
}

TEST(FakeProfile, WorksOnTheFakeFilesAndRecordsItsCalls) {
  Trace trace;
  FakeFileSystem files;
  FakeProfile profile(files, &trace);
  files.AddFile("C:\\App\\app.ini", "[s]\r\nk=v\r\n");
  files.AddFile("C:\\windows\\win.ini", "[fonts]\r\nx=1\r\n");

  EXPECT_EQ(profile.ReadValue("c:/app/APP.INI", "S", "K"), "v");
  // A bare file name lives in the Windows folder, as with the system.
  EXPECT_EQ(profile.ReadValue("win.ini", "fonts", "x"), "1");
  profile.DeleteKey("C:\\App\\app.ini", "s", "k");
  EXPECT_FALSE(profile.SectionHasLines("C:\\App\\app.ini", "s"));
  profile.DeleteSection("C:\\App\\app.ini", "s");
  std::string left;
  EXPECT_TRUE(files.ReadText("C:\\App\\app.ini", &left));
  EXPECT_EQ(left, "");
  EXPECT_EQ(trace.calls, (Lines{"iniread c:/app/APP.INI|S|K", "iniread win.ini|fonts|x",
                                "inidelkey C:\\App\\app.ini|s|k", "inisection C:\\App\\app.ini|s",
                                "inidelsection C:\\App\\app.ini|s"}));
}

TEST(FakeProfile, LeavesReadOnlyFilesAlone) {
  // As Windows does; Wine running as root would write them.
  FakeFileSystem files;
  FakeProfile profile(files);
  files.AddFile("C:\\App\\app.ini", "[s]\r\nk=v\r\n", /*readOnly=*/true);
  profile.DeleteKey("C:\\App\\app.ini", "s", "k");
  profile.DeleteSection("C:\\App\\app.ini", "s");
  std::string text;
  ASSERT_TRUE(files.ReadText("C:\\App\\app.ini", &text));
  EXPECT_EQ(text, "[s]\r\nk=v\r\n");
}

}  // namespace
}  // namespace uninstall
