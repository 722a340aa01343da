// A whole uninstall run over the real system, beside things that look like the installation but
// are not named by the script: everything named goes, everything else stays.
#include <windows.h>

#include <gtest/gtest.h>

#include "contract/registry_env.h"
#include "engine/font_removal.h"
#include "engine/uninstall_run.h"
#include "engine_real_fixture.h"
#include "support/script_text.h"

namespace uninstall {
namespace {

using wintest::PathExists;

// Builds a small installation in a scratch folder: files, a read-only cache, an empty folder, a
// helper library and program, two ini files, registry values under a scratch key and, if its file
// is present, a test font. It then surrounds that installation with sentinels that look like it
// but are not named by the script. The test writes the script both to the installation and to the
// run's copy path, loads settings and calls RunUninstall once. It then compares the window's log
// and progress with the expected run and checks that every named item is gone while every sentinel
// remains unchanged.
class EngineSafety : public EngineRealTest {
 protected:
  void SetUp() override {
    // keys_ and hasFont_ must be ready before Install and PlaceSentinels, which both read them.
    keys_ = MakeRegistryEnv();
    hasFont_ = PathExists(wintest::TestsFolder() + "uninstall_test_sans.ttf");
    Install();
    PlaceSentinels();
  }

  std::string At(const std::string& below) { return scratch_.Path(below); }

  void Install() {
    for (const char* file : {"Inst\\App\\app.exe", "Inst\\App\\readme.txt",
                             "Inst\\App\\Data\\data.bin", "Inst\\App\\extra.log"}) {
      wintest::WriteText(At(file), "installed");
    }
    // These two files are read-only, yet the extra naming Cache is expected to remove the whole
    // folder with them.
    wintest::WriteText(At("Inst\\App\\Cache\\a\\b.bin"), "x", true);
    wintest::WriteText(At("Inst\\App\\Cache\\c.txt"), "x", true);
    wintest::MakeFolders(At("Inst\\App\\Empty"));
    // A failed ASSERT here ends only Install, but gtest does not run the test body after a fatal
    // failure in SetUp. The test later looks for ext.dll.unregistered beside the library as its
    // proof of unregistration.
    ASSERT_TRUE(wintest::CopyHelper("unregister_marker.dll", At("Inst\\App\\lib\\ext.dll")));
    ASSERT_TRUE(wintest::CopyHelper("sleep_and_mark.exe", At("Tools\\sleep_and_mark.exe")));
    wintest::WriteText(At("Inst\\Win\\app.ini"), "[App]\r\nPath=C:\\App\r\n");
    // Only InstallDir is named here, so the run must leave Language in the file. app.ini loses its
    // only entry and shows up in the log as a deleted file.
    wintest::WriteText(At("Inst\\Win\\shared.ini"),
                       "[Options]\r\nInstallDir=C:\\App\r\nLanguage=en\r\n");
    keys_->SetValue("Example\\App\\Settings", "LastFile", "C:\\x.txt");
    keys_->SetValue("Example\\App", "InstallDir", "C:\\App");
    if (hasFont_) {
      ASSERT_TRUE(wintest::CopyHelper("uninstall_test_sans.ttf", FontFile()));
      font_ = std::make_unique<InstalledFont>(FontFile());
      ASSERT_TRUE(font_->ok());
    }
  }

  // Same names in other places, same-prefix siblings, parents, and unnamed contents.
  void PlaceSentinels() {
    for (const char* file :
         {"Inst\\keep.txt", "Inst\\App2\\keep.txt", "Inst\\App\\Docs\\user.txt",
          "Inst\\App\\app.exe.bak", "Inst\\App\\Cache2\\keep.txt", "Inst\\Other\\readme.txt"}) {
      wintest::WriteText(At(file), "sentinel");
    }
    wintest::WriteText(At("Inst\\Win\\system.ini"), "[App]\r\nPath=C:\\App\r\n");
    keys_->SetValue("Example\\App2", "InstallDir", "C:\\App2");
    keys_->SetValue("Example2\\App\\Settings", "LastFile", "C:\\y.txt");
    // A default value on the parent key and a value at the root of the scratch key keep both keys
    // non-empty. The test checks that both survive the removal of Example\App.
    keys_->SetValue("Example", "", "default");
    keys_->SetValue("", "Kept", "1");
  }

  std::string FontFile() { return At("Inst\\Fonts\\uninstall_test_sans.ttf"); }

  // The font's section stays in the script either way; without the font its count says 0.
  test::ScriptText Script() {
    // The full path of the scratch key; the log shows registry values as HKCU plus this path.
    const std::string keys = keys_->Path("Example\\");
    test::ScriptText script;
    // The extras on keep.txt and App2 produce no log line, and their targets are checked as kept.
    script.Set(DoneTitleText, "Done")
        .Set(DeletedFileText, "Deleted file:")
        .Set(RemovedFolderText, "Removed folder:")
        .Set(UnregisteredText, "Unregistered:")
        .Set(OfferOpenFlag, "0")
        .AddRunBefore(At("Tools\\sleep_and_mark.exe"), "200 " + At("before.txt"), 0, 1)
        .AddUnregister(At("Inst\\App\\lib\\ext.dll"))
        .AddIni(At("Inst\\Win\\app.ini"), "App", "Path")
        .AddIni(At("Inst\\Win\\shared.ini"), "Options", "InstallDir")
        .AddFile(At("Inst\\App\\app.exe"))
        .AddFile(At("Inst\\App\\readme.txt"))
        .AddFile(At("Inst\\App\\Data\\data.bin"))
        .AddFile(At("Inst\\App\\lib\\ext.dll"))
        .AddFolder(At("Inst\\App\\Data"))
        .AddRegistry(1, keys + "App\\Settings", "LastFile")
        .AddRegistry(1, keys + "App", "InstallDir")
        .AddFont(kTestFontValue, FontFile())
        .AddExtra(2, At("Inst\\App\\Cache\\"))
        .AddExtra(0, At("Inst\\App\\extra.log"))
        .AddExtra(1, At("Inst\\App\\Empty"))
        .AddExtra(5, At("Inst\\keep.txt"))
        .AddExtra(-1, At("Inst\\App2"))
        .AddRunAfter(At("Tools\\sleep_and_mark.exe"), "0 " + At("after.txt"), 0, 0);
    // The total stays 18 without the font, as the bar's end shows.
    return script.Set(FontCount, hasFont_ ? "1" : "0").Set(TotalSteps, "18");
  }

  std::vector<std::string> ExpectedLog() {
    const std::string keys = keys_->Path("Example\\");
    // The run first deletes the installed script itself, then logs in the script's order:
    // unregistration, the emptied ini, files and folders, registry values, the font and the
    // extras, ending with the done title.
    std::vector<std::string> log = {
        "Deleted file: " + At("Inst\\App\\uninstall.ini"),
        "Unregistered: " + At("Inst\\App\\lib\\ext.dll"),
        "Deleted file: " + At("Inst\\Win\\app.ini"),
        "Deleted file: " + At("Inst\\App\\app.exe"),
        "Deleted file: " + At("Inst\\App\\readme.txt"),
        "Deleted file: " + At("Inst\\App\\Data\\data.bin"),
        "Removed folder: " + At("Inst\\App\\Data"),
        "Deleted file: " + At("Inst\\App\\lib\\ext.dll"),
        "Removed folder: " + At("Inst\\App\\Data"),
        "HKCU\\" + keys + "App\\Settings\\LastFile",
        "HKCU\\" + keys + "App\\InstallDir",
    };
    // FontsKeyPath is an unshown helper; this line is expected only when the font was actually
    // installed.
    if (hasFont_) log.push_back("HKLM\\" + FontsKeyPath(true) + "\\" + kTestFontValue);
    for (const char* line :
         {"Removed folder: Inst\\App\\Cache\\", "Deleted file: Inst\\App\\extra.log",
          "Removed folder: Inst\\App\\Empty"}) {
      // Each entry is split at its last blank, and the relative path after it is made absolute.
      // For "Deleted file: Inst\App\extra.log" the blank is at index 13, which gives "Deleted
      // file: " + At("Inst\App\extra.log"). This works only because the relative paths contain no
      // blanks.
      const std::string text = line;
      const size_t blank = text.rfind(' ');
      log.push_back(text.substr(0, blank + 1) + At(text.substr(blank + 1)));
    }
    log.push_back("Done");
    return log;
  }

  std::unique_ptr<RegistryEnv> keys_;
  std::unique_ptr<InstalledFont> font_;
  bool hasFont_ = false;
};

TEST_F(EngineSafety, RunRemovesWhatTheScriptNamesAndNothingElse) {
  const std::string scriptText = Script().Text();
  wintest::WriteText(At("Inst\\App\\uninstall.ini"), scriptText);
  wintest::WriteText(run_.scriptCopyPath, scriptText);
  run_.originalScriptPath = At("Inst\\App\\uninstall.ini");
  settings_.Load(script_);

  RunUninstall(run_);

  EXPECT_EQ(window_.log, ExpectedLog());
  // The bar ends at 18, the TotalSteps value set in Script, whether or not the font was counted.
  EXPECT_EQ(window_.progressPosition, 18);
  EXPECT_TRUE(PathExists(At("before.txt")));  // the waited-for program ended during the run
  // before.txt must already exist when RunUninstall returns, while the test gives the program run
  // afterwards up to 15000 ms to leave after.txt.
  EXPECT_TRUE(wintest::WaitForFile(At("after.txt"), 15000));
  EXPECT_TRUE(PathExists(At("Inst\\App\\lib\\ext.dll.unregistered")));

  for (const char* gone : {"Inst\\App\\uninstall.ini", "Temp\\Uninstall.ini", "Inst\\App\\app.exe",
                           "Inst\\App\\readme.txt", "Inst\\App\\Data", "Inst\\App\\lib\\ext.dll",
                           "Inst\\App\\Cache", "Inst\\App\\extra.log", "Inst\\App\\Empty",
                           "Inst\\Win\\app.ini", "Inst\\Fonts\\uninstall_test_sans.ttf"}) {
    EXPECT_FALSE(PathExists(At(gone))) << gone;
  }
  // The script names only two values, yet the whole Example\App key, including its Settings
  // subkey, must be gone.
  EXPECT_FALSE(keys_->HasKey("Example\\App"));
  // Both checks must hold even when the font was never installed.
  EXPECT_FALSE(InstalledFont::HasValue());
  EXPECT_FALSE(wintest::FontFaceIsLoaded(kTestFontFace));

  // The kept list includes scratch.keep and the Tools helper, which two run steps used but no item
  // named.
  for (const char* kept :
       {"scratch.keep", "Inst\\keep.txt", "Inst\\App2\\keep.txt", "Inst\\App\\Docs\\user.txt",
        "Inst\\App\\app.exe.bak", "Inst\\App\\Cache2\\keep.txt", "Inst\\Other\\readme.txt",
        "Inst\\Win\\system.ini", "Tools\\sleep_and_mark.exe"}) {
    EXPECT_TRUE(PathExists(At(kept))) << kept;
  }
  EXPECT_EQ(wintest::ReadText(At("Inst\\Win\\system.ini")), "[App]\r\nPath=C:\\App\r\n");
  EXPECT_EQ(wintest::ReadText(At("Inst\\Win\\shared.ini")), "[Options]\r\nLanguage=en\r\n");
  EXPECT_TRUE(keys_->HasValue("Example\\App2", "InstallDir"));
  EXPECT_TRUE(keys_->HasValue("Example2\\App\\Settings", "LastFile"));
  EXPECT_TRUE(keys_->HasValue("Example", ""));
  EXPECT_TRUE(keys_->HasValue("", "Kept"));
  // Only the font's value is removed; the system font list key itself must remain.
  EXPECT_TRUE(InstalledFont::ListKeyExists());
}

}  // namespace
}  // namespace uninstall
