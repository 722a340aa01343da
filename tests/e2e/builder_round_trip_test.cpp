// The builder tool's round trip: a manifest with one item of every kind is compiled and packed
// with the tool, and the lines its plan predicts are exactly the lines the real run writes.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

// CleanUp removes both fixed trees before and after the test, so a failed run leaves nothing
// behind for the next.
const std::string kBase = "C:\\Program Files\\UninstallE2E RoundTrip\\";
const std::string kWork = "C:\\e2e\\roundtrip\\";
// The manifest's registry item and the Settings value written by Install both sit below this key,
// which CleanUp deletes as a tree.
const std::string kKey = std::string(kScratchKey) + "\\RoundTrip";
const char kFontValue[] = "Uninstall Test Sans RT (TrueType)";
const char kCaption[] = "RoundTrip E2E Uninstall";

// Escapes only backslash and quote, which is enough for the paths and captions here: C:\e2e\x
// becomes "C:\\e2e\\x".
std::string Json(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Manifest() {
  const auto path = [](const std::string& below) { return Json(kBase + below); };
  // Each run item starts a copy of sleep_and_mark.exe, hidden and waited for, with "0" and a
  // marker path in the work folder; the test checks afterwards that both markers exist.
  const auto run = [&](const std::string& program, const std::string& marker) {
    return "[{\"file\": " + path(program) + ", \"parameters\": " + Json("0 " + kWork + marker) +
           ", \"show\": \"hide\", \"wait\": true}]";
  };
  // Covers settings, runBefore, unregister, two INI entries, files, folders, registry, fonts,
  // extraRemovals and runAfter, so every logging step of the run appears in the plan.
  return "{\n\"settings\": {\"WindowCaption\": " + Json(kCaption) +
         ", \"TitleText\": \"Uninstall Round Trip\", \"WelcomeText\": \"Removes it.\","
         " \"StartButtonText\": \"Uninstall\", \"CancelButtonText\": \"Cancel\","
         " \"FinishButtonText\": \"Finish\", \"CancelQuestionText\": \"Stop?\","
         " \"DeletedFileText\": \"Deleted file:\", \"RemovedFolderText\": \"Removed folder:\","
         " \"UnregisteredText\": \"Unregistered:\", \"DoneTitleText\": \"Round trip done\","
         " \"HasBitmap\": true, \"UseGradient\": true, \"GradientFromColor\": \"#1E3C78\","
         " \"GradientToColor\": \"COLOR_BTNFACE\"},\n"
         "\"runBefore\": " +
         run("Bin\\before.exe", "before.txt") + ",\n\"unregister\": [" + path("Bin\\ext.dll") +
         "],\n\"iniEntries\": [{\"file\": " + path("Config\\app.ini") +
         ", \"section\": \"Options\", \"key\": \"InstallDir\"}, {\"file\": " +
         path("Config\\app.ini") + ", \"section\": \"Options\", \"key\": \"Language\"}],\n" +
         "\"files\": [" + path("app.exe") + ", " + path("Data\\data.bin") + ", " +
         path("Bin\\ext.dll") + ", " + path("Uninstall.exe") + "],\n\"folders\": [" + path("Logs") +
         "],\n\"registry\": [{\"root\": \"HKCU\", \"key\": " + Json(kKey + "\\Settings") +
         ", \"value\": \"LastFile\"}],\n\"fonts\": [{\"name\": " + Json(kFontValue) +
         ", \"file\": " + path("Fonts\\rt.ttf") +
         "}],\n\"extraRemovals\": [{\"kind\": \"tree\", \"path\": " + path("Cache") +
         "}, {\"kind\": \"file\", \"path\": " + path("notes.txt") +
         "}],\n\"runAfter\": " + run("Bin\\after.exe", "after.txt") + "\n}\n";
}

// Exactly what the manifest names, as a setup program leaves it.
void Install() {
  // Cache\a\b.bin gives the tree removal a nested folder, and notes.txt is the single-file extra
  // removal.
  for (const char* file : {"app.exe", "Data\\data.bin", "Cache\\a\\b.bin", "notes.txt"}) {
    WriteFile(kBase + file, "installed");
  }
  MakeFolders(kBase + "Logs");
  // Both keys that the manifest names are present in Options, so each INI removal has something to
  // remove.
  WriteFile(kBase + "Config\\app.ini", "[Options]\r\nInstallDir=1\r\nLanguage=1\r\n");
  EXPECT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", kBase + "Bin\\before.exe"));
  EXPECT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", kBase + "Bin\\after.exe"));
  // The end of the test expects ext.dll.unregistered beside this copy once unregistering has run.
  EXPECT_TRUE(CopyOver(TestsFolder() + "unregister_marker.dll", kBase + "Bin\\ext.dll"));
  WriteFile(kBase + "Fonts\\rt.ttf", "font");
  SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Settings", "LastFile", "x");
  // The font goes in the machine-wide font list, so the test needs write access there; CleanUp
  // deletes only this value.
  SetRegistryText(HKEY_LOCAL_MACHINE, kFontListKey, kFontValue, kBase + "Fonts\\rt.ttf");
}

class BuilderRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { CleanUp(); }
  void TearDown() override { CleanUp(); }
  static void CleanUp() {
    RemoveTree(kBase);
    RemoveTree(kWork);
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
    HKEY fonts = nullptr;
    // The font value is deleted only if the list key opens, so a missing key is not an error.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontListKey, 0, KEY_ALL_ACCESS, &fonts) == 0) {
      RegDeleteValueA(fonts, kFontValue);
      RegCloseKey(fonts);
    }
    ClearRelocatedCopies();
  }
  static DWORD Builder(const std::string& arguments, std::string* output = nullptr) {
    // The tool runs from the build tree; callers quote each path in the arguments themselves.
    return RunToEnd("\"" + BuildFolder() + "tools\\uninstall-builder.exe\" " + arguments, output);
  }
};

TEST_F(BuilderRoundTrip, PlanPredictsTheRealRunLineForLine) {
  if (!Exists(BuildFolder() + "tools\\uninstall-builder.exe")) {
    GTEST_SKIP() << "the builder tool is not built in this tree";
  }
  Install();
  WriteFile(kWork + "manifest.json", Manifest());
  WriteFile(kWork + "banner.bmp", GradientBitmap(120, 40));
  // The order matters: compile writes uninstall.ini to the work folder, pack makes the packed
  // Uninstall.exe under the install base, and plan reads that packed program together with the
  // compiled script.
  ASSERT_EQ(Builder("compile \"" + kWork + "manifest.json\" -o \"" + kWork + "uninstall.ini\""),
            0u);
  ASSERT_EQ(Builder("pack \"" + BuildFolder() + "Uninstall.exe\" --script-path \"" + kBase +
                    "uninstall.ini\" --bitmap \"" + kWork + "banner.bmp\" -o \"" + kBase +
                    "Uninstall.exe\""),
            0u);
  std::string planned;
  const DWORD planStatus = Builder("plan \"" + kBase + "Uninstall.exe\" --script \"" + kWork +
                                       "uninstall.ini\" --lines-only --assume-installed",
                                   &planned);
  ASSERT_TRUE(planStatus == 0 || planStatus == 1) << planStatus;  // 1: warnings only

  // The script goes to the path that was given to pack as --script-path.
  ASSERT_TRUE(CopyOver(kWork + "uninstall.ini", kBase + "uninstall.ini"));
  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kBase + "Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  session.Click(Control::MainButton);
  // The main button reading Finish marks the finished page; the log is read before the second
  // click ends the program and takes its window away.
  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  const std::vector<std::string> log = session.Log();
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);

  // Compared line for line and in order, so a missing, extra or reordered log line fails.
  EXPECT_EQ(log, Lines(planned));
  EXPECT_GE(log.size(), 14u);  // one line per item kind that logs, and the climbs
  EXPECT_TRUE(Exists(kWork + "before.txt"));
  EXPECT_TRUE(Exists(kWork + "after.txt"));
  EXPECT_TRUE(Exists(kBase + "Bin\\ext.dll.unregistered"));
}

}  // namespace
}  // namespace e2e
