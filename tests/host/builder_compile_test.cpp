/*
 * Tests the compile command end to end. Each case writes a manifest into the scratch folder,
 * compiles it to uninstall.ini, and reads the script back with the uninstaller's own ScriptReader
 * and SettingsTable over a fake file system. Every successful compile is also checked against the
 * JSON schema, so the schema never rejects a manifest the compiler accepts. A failure must give a
 * single error line that starts with the manifest path and the JSON path of the bad value, and no
 * script may be left behind.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_profile.h"
#include "script/script_reader.h"
#include "script/settings.h"
#include "tests/host/builder_support.h"
#include "text/ini_text.h"

namespace uninstall::builder {
namespace {

class BuilderCompile : public BuilderFolder {
 protected:
  // The code page defaults to 1252, and it is always passed explicitly, so "utf-8" or an unknown
  // name can be tried.
  ToolResult Compile(const std::string& json, const std::string& codepage = "1252") {
    WriteBytes(Path("manifest.json"), json);
    const ToolResult result = RunTool(
        {"compile", Path("manifest.json"), "-o", Path("uninstall.ini"), "--codepage", codepage});
    // An editor checking with the schema must never flag a manifest that compiles.
    if (result.status == kExitOk) {
      EXPECT_EQ(SchemaVerdicts(folder_, {Path("manifest.json")}),
                std::vector<std::string>{"valid"});
    }
    return result;
  }
  // The settings as the uninstaller loads them from the written script.
  SettingsTable LoadSettings() {
    // The written script is copied to a Windows-style path in a fake file system, so it is read
    // exactly as the uninstaller reads its temp copy.
    FakeFileSystem files;
    files.AddFile("C:\\Temp\\Uninstall.ini", ReadBytes(Path("uninstall.ini")));
    FakeProfile profile(files);
    ScriptReader reader(profile, "C:\\Temp\\Uninstall.ini");
    SettingsTable settings;
    settings.Load(reader);
    return settings;
  }
};

TEST_F(BuilderCompile, BadManifestsGiveOneErrorWithThePathAndWriteNothing) {
  // 4096 bytes is one byte over the 4095 the uninstaller reads.
  const std::string tooLong(4096, 'x');
  // With a leading blank the limit drops by one: this 4095-byte text is rejected against 4094.
  const std::string quotedTooLong = " " + std::string(4094, 'x');
  const struct {
    std::string json;
    std::string expected;  // follows "error: <manifest>: "
  } cases[] = {
      {R"({"settings": {"WelcomeTxt": "x"}})", "settings.WelcomeTxt: unknown setting"},
      {R"({"settings": {"HasBitmap": "yes"}})",
       "settings.HasBitmap: expected true or false, found a string"},
      {R"({"settings": {"FileCount": 3}})", "settings.FileCount: derived from the item lists"},
      {R"({"settings": {"TotalSteps": 3}})", "settings.TotalSteps: derived from the item lists"},
      {R"({"settings": {"GradientFromColor": "#12345"}})",
       "settings.GradientFromColor: \"#12345\" is neither"},
      {R"({"settings": {"GradientToColor": "COLOR_NOPE"}})",
       "settings.GradientToColor: \"COLOR_NOPE\" is neither"},
      {R"({"settings": {"TitleLeft": 1.5}})",
       "settings.TitleLeft: expected a whole number, found a number"},
      {R"({"settings": {"TitleTop": 3000000000}})",
       "settings.TitleTop: 3000000000 is outside -2147483648 to 2147483647"},
      {R"({"settings": {"WelcomeText": "two\nlines"}})",
       "settings.WelcomeText: a line break or NUL character cannot be stored"},
      {R"({"settings": {"WelcomeText": "\u4e2d"}})",
       "settings.WelcomeText: \"\u4e2d\" (U+4E2D) has no place in code page 1252; --codepage"},
      {R"({"settings": {"FooterText": ")" + tooLong + R"("}})",
       "settings.FooterText: 4096 bytes; the uninstaller reads at most 4095"},
      {R"({"settings": {"FooterText": ")" + quotedTooLong + R"("}})",
       "settings.FooterText: 4095 bytes; the uninstaller reads at most 4094"},
      {R"({"registry": [{"root": "HKCU", "key": "a", "value": "b"},
                        {"root": "HKLM", "key": "a", "value": "b"},
                        {"root": "HKXX", "key": "a", "value": "b"}]})",
       "registry[2].root: \"HKXX\" is not a registry root"},
      {R"({"registry": [{"root": "HKCU", "key": "a"}]})", "registry[0].value: missing"},
      {R"({"registry": [{"root": 1, "key": "a", "value": "b"}]})",
       "registry[0].root: expected a root name"},
      {R"({"registry": [{"root": "HKCU", "key": "a", "value": "b", "key": "c"}]})",
       "registry[0].key: given twice in the same object"},
      {R"({"extraRemovals": [{"kind": "everything", "path": "C:\\x"}]})",
       "extraRemovals[0].kind: \"everything\" is not file, folder or tree"},
      {R"({"files": ["C:\\a", 5]})", "files[1]: expected a string, found a number"},
      {R"({"files": [""]})", "files[0]: must not be empty"},
      {R"({"files": ["a"], "files": ["b"]})", "files: given twice in the same object"},
      {R"({"fonts": {"name": "x"}})", "fonts: expected an array, found an object"},
      {R"({"filez": []})", "filez: unknown key; expected settings, runBefore"},
      {R"({"runBefore": [{"file": "x", "wiat": true}]})",
       "runBefore[0].wiat: unknown key; expected file, parameters, show, wait"},
      {R"({"runAfter": [{"file": "x", "show": 12}]})", "runAfter[0].show: 12 is outside 0 to 11"},
      {R"({"runAfter": [{"file": "x", "show": "tiny"}]})", "runAfter[0].show: \"tiny\" is not"},
      {R"({"runAfter": [{"file": "x", "wait": 1}]})",
       "runAfter[0].wait: expected true or false, found a number"},
      {R"({"iniEntries": [{"file": "a", "section": "s"}]})", "iniEntries[0].key: missing"},
      {R"({"unregister": [null]})", "unregister[0]: expected a string, found null"},
      {R"({"settings": {"WelcomeText": "x")", "not valid JSON: parse error at line 1"},
      {R"([1, 2])", "expected an object, found an array"},
  };
  for (const auto& c : cases) {
    const ToolResult result = Compile(c.json);
    EXPECT_EQ(result.status, kExitError) << c.json;
    const std::string prefix = "error: " + Path("manifest.json") + ": ";
    // rfind at position 0 tests that the error starts with the prefix, so each case only needs the
    // start of its message.
    EXPECT_EQ(result.err.rfind(prefix + c.expected, 0), 0u) << result.err;
    // Exactly one newline means the compile stopped at the first problem.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("uninstall.ini"))) << c.json;
  }
}

TEST_F(BuilderCompile, AMissingManifestIsAnErrorAndWritesNothing) {
  const ToolResult result = RunTool({"compile", Path("absent.json"), "-o", Path("uninstall.ini")});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("cannot read"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("uninstall.ini")));
}

TEST_F(BuilderCompile, OneItemOfEveryKindGivesTheCompleteScript) {
  const ToolResult result =
      RunTool({"compile", DataFile("builder/example.json"), "-o", Path("uninstall.ini")});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  // The ten items are the sum of the item counts below: one of each kind except files, which has
  // two.
  EXPECT_EQ(result.out, "wrote " + Path("uninstall.ini") + ": 10 items (TotalSteps 10)\n");
  const std::string script = ReadBytes(Path("uninstall.ini"));

  // Section "s": all 52 keys in order, each on its own CRLF line.
  size_t at = 0;
  // Each search starts where the previous key was found, so the keys must appear in increasing
  // order.
  for (int i = 0; i < kSettingCount; ++i) {
    at = script.find("\r\n" + std::to_string(i) + "=", at);
    ASSERT_NE(at, std::string::npos) << "key " << i;
  }
  // The script must begin with the settings section and its key 0.
  EXPECT_EQ(script.rfind("[s]\r\n0=", 0), 0u);
  const SettingsTable settings = LoadSettings();
  const struct {
    int index;
    const char* text;
  } expected[] = {
      {RunBeforeCount, "1"},
      {UnregisterCount, "1"},
      {IniCount, "1"},
      {FileCount, "2"},
      {FolderCount, "1"},
      {RegistryCount, "1"},
      {FontCount, "1"},
      {ExtraCount, "1"},
      {RunAfterCount, "1"},
      {TotalSteps, "10"},
      {HasBitmap, "1"},
      {OfferOpenFlag, "0"},
      {BitmapTransparent, "0"},          // flags left out are off
      {GradientFromColor, "7879710"},    // #1E3C78 as 0x00BBGGRR
      {GradientToColor, "-2147483633"},  // COLOR_BTNFACE: bit 31 and index 15
      {TitleLeft, "12"},
      {DeletedFileText, "Deleted file:"},
      {OpenTarget, ""},
      {5, ""},  // unnamed settings are written empty
  };
  for (const auto& e : expected) EXPECT_EQ(settings.Text(e.index), e.text) << e.index;

  // The action part, numbered as the run reads it: ini entries from 0, everything else from 1.
  const std::string actions = script.substr(script.find("[b1]"));
  // Run, ini, registry, font and extra items each get a section of their own. The u, f and e lists
  // put all their items under one section with numbered keys. A run item's missing parameters are
  // written as an empty key 1.
  EXPECT_EQ(actions,
            "[b1]\r\n0=C:\\Program Files\\Example\\stopservice.exe\r\n1=/silent\r\n2=0\r\n"
            "3=1\r\n"
            "[u]\r\n1=C:\\Program Files\\Example\\shellext.dll\r\n"
            "[i0]\r\n0=C:\\Windows\\example.ini\r\n1=Options\r\n2=InstallDir\r\n"
            "[f]\r\n1=C:\\Program Files\\Example\\readme.txt\r\n"
            "2=C:\\Program Files\\Example\\example.exe\r\n"
            "[e]\r\n1=C:\\Program Files\\Example\\Data\r\n"
            "[r1]\r\n0=1\r\n1=Software\\Example\\Settings\r\n2=LastFile\r\n"
            "[n1]\r\n0=Example Sans (TrueType)\r\n1=C:\\Windows\\Fonts\\exsans.ttf\r\n"
            "[o1]\r\n0=2\r\n1=C:\\Program Files\\Example\\Cache\r\n"
            "[a1]\r\n0=C:\\Program Files\\Example\\goodbye.htm\r\n1=\r\n2=1\r\n3=0\r\n");
}

TEST_F(BuilderCompile, TextsReadBackUnchangedThroughTheUninstallersReader) {
  // 4095 bytes is the longest text that compiles. With a leading blank, 4094 bytes in all is the
  // longest, one under the limit the error case shows.
  const std::string longest(4095, 'y');
  const std::string longestQuoted = " " + std::string(4093, 'y');
  // Blanks around the text, quotes, "=", ";" and brackets must all come back unchanged through the
  // reader's trimming and quote removal.
  const std::string json = R"({"settings": {
      "WelcomeText": "  blanks around  ",
      "TitleText": "\"quoted\"",
      "SubtitleText": "'single' and \"double\"",
      "FooterText": "a = b ; [c]",
      "FolderText": "Caf\u00e9 \u20ac 5",
      "WindowCaption": ")" +
                           longest + R"(",
      "CancelQuestionText": ")" +
                           longestQuoted + R"(",
      "OpenCheckText": "\"",
      "FinishedText": ""
    }})";
  ASSERT_EQ(Compile(json).status, kExitOk);
  const SettingsTable settings = LoadSettings();
  EXPECT_EQ(settings.Text(WelcomeText), "  blanks around  ");
  EXPECT_EQ(settings.Text(TitleText), "\"quoted\"");
  EXPECT_EQ(settings.Text(SubtitleText), "'single' and \"double\"");
  EXPECT_EQ(settings.Text(FooterText), "a = b ; [c]");
  EXPECT_EQ(settings.Text(FolderText), "Caf\xE9 \x80 5");  // Windows-1252 bytes
  EXPECT_EQ(settings.Text(WindowCaption), longest);
  EXPECT_EQ(settings.Text(CancelQuestionText), longestQuoted);
  EXPECT_EQ(settings.Text(OpenCheckText), "\"");
  EXPECT_EQ(settings.Text(FinishedText), "");
}

TEST_F(BuilderCompile, TheUtf8CodepageKeepsTheManifestsBytes) {
  // With "utf-8" the manifest's UTF-8 bytes are written unchanged, even for characters no ANSI
  // code page here holds.
  ASSERT_EQ(Compile(R"({"settings": {"FolderText": "Caf\u00e9 \u4e2d"}})", "utf-8").status,
            kExitOk);
  EXPECT_EQ(LoadSettings().Text(FolderText), "Caf\xC3\xA9 \xE4\xB8\xAD");
  // An unknown code-page name fails even for an empty manifest.
  EXPECT_EQ(Compile("{}", "klingon").status, kExitError);
}

TEST_F(BuilderCompile, AnEmptyManifestGivesAScriptWithNothingToDo) {
  // An empty manifest compiles into settings alone: TotalSteps is 0, HasBitmap is off and there is
  // no run-before section.
  ASSERT_EQ(Compile("{}").status, kExitOk);
  const SettingsTable settings = LoadSettings();
  EXPECT_EQ(settings.Text(TotalSteps), "0");
  EXPECT_FALSE(settings.SettingIsOn(HasBitmap));
  EXPECT_EQ(ReadBytes(Path("uninstall.ini")).find("[b"), std::string::npos);
}

}  // namespace
}  // namespace uninstall::builder
