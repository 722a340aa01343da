/*
 * Tests the builder's code-page handling. Every shared case converts as its table says, and
 * code-page names parse to the matching enum values. Compile and pack convert text into the chosen
 * ANSI code page. A character that code page cannot hold fails the command with a message naming
 * it, and nothing is written.
 */
#include <gtest/gtest.h>

#include "support/codepage_cases.h"
#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

TEST(BuilderCodepage, IconvConvertsEveryCodePageAsTheTableSays) {
  for (const test::CodepageCase& c : test::kCodepageCases) test::ExpectConvertedAsTheTableSays(c);
}

// Accepted forms are the bare number, "cp" or "windows-" before the number, and the two UTF-8
// spellings. The numbers 1200, 65001 and 437, a bare "cp" and trailing text are all rejected.
TEST(BuilderCodepage, NamesAreTheNumbersAndTheirUsualSpellings) {
  Codepage codepage = Codepage::Windows1252;
  const struct {
    const char* name;
    Codepage expected;
  } known[] = {
      {"874", Codepage::Thai},
      {"cp932", Codepage::Japanese},
      {"windows-1250", Codepage::CentralEuropean},
      {"1258", Codepage::Vietnamese},
      {"utf-8", Codepage::Utf8},
      {"utf8", Codepage::Utf8},
  };
  for (const auto& k : known) {
    EXPECT_TRUE(ParseCodepage(k.name, &codepage)) << k.name;
    EXPECT_EQ(codepage, k.expected) << k.name;
  }
  for (const char* name : {"", "1200", "65001", "437", "utf-16", "cp", "1250x"}) {
    EXPECT_FALSE(ParseCodepage(name, &codepage)) << name;
  }
}

class BuilderCodepageCompile : public BuilderFolder {};

TEST_F(BuilderCodepageCompile, PolishTextsNeedTheirCodePage) {
  WriteBytes(Path("manifest.json"),
             R"({"settings": {"WelcomeText": "Usuwa program.", "TitleText": "Usuń Zażółć"},
                 "files": ["C:\\Program Files\\Gęś\\gęś.exe"]})");
  // The default code page 1252 cannot hold "ń". WelcomeText is plain ASCII, so the error names
  // TitleText and the first character it cannot convert.
  const ToolResult western =
      RunTool({"compile", Path("manifest.json"), "-o", Path("uninstall.ini")});
  EXPECT_EQ(western.status, kExitError);
  EXPECT_EQ(western.err, "error: " + Path("manifest.json") +
                             ": settings.TitleText: \"ń\" (U+0144) has no place in code page "
                             "1252; --codepage chooses the ANSI code page of the target systems\n");
  EXPECT_FALSE(std::filesystem::exists(Path("uninstall.ini")));

  const ToolResult polish = RunTool(
      {"compile", Path("manifest.json"), "-o", Path("uninstall.ini"), "--codepage", "1250"});
  ASSERT_EQ(polish.status, kExitOk) << polish.err;
  const std::string script = ReadBytes(Path("uninstall.ini"));
  // The converted title must appear as a whole CRLF line under key 3, with nothing added around
  // it.
  EXPECT_NE(script.find("\r\n3=Usu\xF1 Za\xBF\xF3\xB3\xE6\r\n"), std::string::npos);
  EXPECT_NE(script.find("[f]\r\n1=C:\\Program Files\\G\xEA\x9C\\g\xEA\x9C.exe\r\n"),
            std::string::npos);
}

TEST_F(BuilderCodepageCompile, PackConvertsTheScriptPathWhenToldTheCodePage) {
  WriteBytes(Path("program.exe"), std::string(64, 'P'));
  const std::string path = "C:\\Program Files\\G\u0119\u015b\\uninstall.ini";
  const ToolResult polish = RunTool({"pack", Path("program.exe"), "--script-path", path,
                                     "--codepage", "1250", "-o", Path("packed.exe")});
  ASSERT_EQ(polish.status, kExitOk) << polish.err;
  const std::string expected = "C:\\Program Files\\G\xEA\x9C\\uninstall.ini";
  // The expected file is the 64 program bytes, four NUL bytes, the converted path, one byte
  // holding its length, then a NUL. The path is 36 bytes in UTF-8 and 34 after conversion, since
  // "ę" and "ś" take one byte each, so the length byte is 34.
  EXPECT_EQ(ReadBytes(Path("packed.exe")), std::string(64, 'P') + std::string(4, '\0') + expected +
                                               std::string(1, static_cast<char>(expected.size())) +
                                               '\0');

  const ToolResult western = RunTool({"pack", Path("program.exe"), "--script-path", path,
                                      "--codepage", "1252", "-o", Path("western.exe")});
  // Code page 1252 fails at "ę", the first character it cannot hold, and leaves no packed file.
  EXPECT_EQ(western.status, kExitError);
  EXPECT_NE(western.err.find("--script-path: \"\u0119\" (U+0119) has no place in code page 1252"),
            std::string::npos)
      << western.err;
  EXPECT_FALSE(std::filesystem::exists(Path("western.exe")));
}

}  // namespace
}  // namespace uninstall::builder
