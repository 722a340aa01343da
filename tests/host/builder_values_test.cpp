/*
 * Unit tests of the builder's pieces below the command line. ScriptIndex must read values the same
 * way IniReadValue does. RoleOfFolder sorts Windows folders into roles, and ClimbChain and
 * IsAbsolutePath follow the uninstaller's path rules. ParseColor, ParseRootName, FromUtf8 and
 * ToUtf8 convert the values found in manifests.
 */
#include <gtest/gtest.h>

#include "text/ini_text.h"
#include "tools/codepage.h"
#include "tools/manifest_values.h"
#include "tools/path_facts.h"
#include "tools/plan/script_index.h"

namespace uninstall::builder {
namespace {

// The index must read every value exactly as the reader does over the whole text.
TEST(BuilderScriptIndex, ReadsLikeTheIniReader) {
  // The cases include leading bytes before the first line, a key before any section, a repeated
  // key 0, spaces and quotes around a value, a key without "=", a comment, a section name with
  // spaces, a later section differing only in case, lines ending in a bare CR, text after "]", a
  // "]" inside a section name, and the keys 10 and 01.
  const std::string text =
      "\xEF\xBB\xBF"
      "k=before any section\r\n"
      "[s]\r\n0=first\r\n 1 = \" quoted \" \r\n2='x'\r\n3\r\n;4=comment\r\n0=second\r\n"
      "[ f ]\n1=a\n2=b=c\n\n[F]\r\n3=later section\r\n"
      "[r1] trailing\rKEY=v\r[x]y]\r\n0=bracket\r\n"
      "[e]\r\n10=ten\r\n01=leading zero\r\n";
  const ScriptIndex index(text);
  // Missing sections, an empty section name and keys that are absent are compared too, so the
  // index must agree with the reader on what is not there as well.
  for (const char* section : {"s", "S", "f", "F", "r1", "x]y", "e", "missing", ""}) {
    for (const char* key : {"0", "1", "2", "3", "4", ";4", "key", "k", "10", "01", "x"}) {
      EXPECT_EQ(index.Value(section, key), IniReadValue(text, section, key))
          << "[" << section << "] " << key;
    }
  }
  // The six sections are s, " f ", F, r1, x]y and e. The key k before the first section does not
  // count as one.
  ASSERT_EQ(index.Sections().size(), 6u);
  EXPECT_TRUE(index.Sections()[2].repeated);  // [F] after [ f ]
  // Key names keep file order and duplicates. The bare key 3 counts as a key, and the comment ;4
  // does not.
  EXPECT_EQ(ScriptIndex::KeyNames(*index.Find("s")),
            (std::vector<std::string>{"0", "1", "2", "3", "0"}));
}

TEST(BuilderPathFacts, SharedFoldersByRole) {
  const struct {
    const char* path;
    FolderRole role;
  } cases[] = {
      {"C:", FolderRole::DriveRoot},
      {"C:\\", FolderRole::DriveRoot},
      {"\\\\server\\share", FolderRole::DriveRoot},
      {"C:\\Program Files", FolderRole::AppHome},
      {"c:/program files (x86)/", FolderRole::AppHome},
      {"C:\\Program Files\\Common Files", FolderRole::AppHome},
      {"C:\\Program Files\\Example", FolderRole::None},
      {"C:\\Windows", FolderRole::System},
      {"C:\\Windows\\System32", FolderRole::System},
      {"C:\\Windows\\Example", FolderRole::None},
      {"C:\\Users", FolderRole::System},
      {"C:\\Users\\bob", FolderRole::System},
      {"C:\\Users\\bob\\Desktop", FolderRole::UserContent},
      {"C:\\Users\\bob\\AppData", FolderRole::System},
      {"C:\\Users\\bob\\AppData\\Roaming", FolderRole::AppHome},
      {"C:\\Users\\bob\\AppData\\Roaming\\Example", FolderRole::None},
      {"C:\\Users\\bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
       FolderRole::UserContent},
      {"C:\\Documents and Settings\\bob\\Start Menu\\Programs\\Startup", FolderRole::UserContent},
      {"C:\\ProgramData", FolderRole::AppHome},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs", FolderRole::UserContent},
      {"C:\\ProgramData\\Example", FolderRole::None},
      {"Program Files", FolderRole::None},  // relative: nothing known
  };
  // A folder's role depends on where it sits, with case and slash style ignored: the test pairs
  // "c:/program files (x86)/" with AppHome. A folder one level below a shared folder gets None.
  for (const auto& c : cases) EXPECT_EQ(RoleOfFolder(c.path), c.role) << c.path;
}

TEST(BuilderPathFacts, TheClimbFollowsTheUninstallersParentRule) {
  // With backslashes, each parent is listed up to but not including the drive.
  EXPECT_EQ(ClimbChain("C:\\App\\Data\\x.txt"),
            (std::vector<std::string>{"C:\\App\\Data", "C:\\App"}));
  // With forward slashes, only the first parent is produced, and it keeps its trailing slash.
  EXPECT_EQ(ClimbChain("C:/App/Data/x.txt"), std::vector<std::string>{"C:/App/Data/"});
  EXPECT_TRUE(ClimbChain("C:\\App\\Data\\").empty());  // its parent is the folder itself
  EXPECT_TRUE(ClimbChain("x.txt").empty());
  // Absolute means a letter drive followed by a separator, or a UNC prefix. "C:x", a rooted "\x",
  // a relative path and a digit drive are all refused.
  EXPECT_TRUE(IsAbsolutePath("C:\\x") && IsAbsolutePath("c:/x") && IsAbsolutePath("\\\\s\\x"));
  EXPECT_FALSE(IsAbsolutePath("C:x") || IsAbsolutePath("\\x") || IsAbsolutePath("x\\y") ||
               IsAbsolutePath("1:\\x"));
}

TEST(BuilderValues, ColoursRootsAndCodepages) {
  int32_t value = 0;
  // The hex digits are read as red, green, blue and stored low byte first: #1e3c78 gives 0x783C1E.
  EXPECT_TRUE(ParseColor("#FF0000", &value) && value == 0x0000FF);
  EXPECT_TRUE(ParseColor("#1e3c78", &value) && value == 0x783C1E);
  EXPECT_TRUE(ParseColor("COLOR_WINDOW", &value) && value == static_cast<int32_t>(0x80000005));
  // A colour name may be given in lower case and without the COLOR_ prefix, as btnface shows.
  EXPECT_TRUE(ParseColor("btnface", &value) && value == static_cast<int32_t>(0x8000000F));
  EXPECT_FALSE(ParseColor("#GG0000", &value) || ParseColor("red", &value));
  // Root names may be given in full and in any case. The bare prefix HKEY is refused.
  EXPECT_TRUE(ParseRootName("hkey_local_machine", &value) && value == 2);
  EXPECT_TRUE(ParseRootName("HKDD", &value) && value == 6);
  EXPECT_FALSE(ParseRootName("HKEY", &value));

  std::string bytes;
  std::string problem;
  // Converts to and from single-byte code pages, one byte per character here.
  EXPECT_TRUE(FromUtf8("\xE2\x82\xAC \xC3\xA9", Codepage::Windows1252, &bytes, &problem));
  EXPECT_EQ(bytes, "\x80 \xE9");
  EXPECT_EQ(ToUtf8("\x80 \xE9", Codepage::Windows1252), "\xE2\x82\xAC \xC3\xA9");
  // An input cut off mid-sequence, or an overlong encoding, is refused, and the reason is left in
  // problem.
  EXPECT_FALSE(FromUtf8("\xC3", Codepage::Windows1252, &bytes, &problem));  // cut short
  EXPECT_FALSE(FromUtf8("\xC0\xAF", Codepage::Utf8, &bytes, &problem));     // overlong
  // In the reverse direction, a byte that is not valid UTF-8 is replaced rather than refused.
  EXPECT_EQ(ToUtf8("a\xFF", Codepage::Utf8), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace uninstall::builder
