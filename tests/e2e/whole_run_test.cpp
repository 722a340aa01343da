// A whole uninstall of a sample installation that holds one item of every kind beside things
// that belong to others: started as a user starts it, clicked through, checked on disk, in the
// registry and in the ini files.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\whole\\";
// The keys live under HKEY_CURRENT_USER and are cleared both before and after each test.
const std::string kKey = std::string(kScratchKey) + "\\Whole";
const char kFontValue[] = "Uninstall Test Sans (TrueType)";

class WholeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
    ClearRelocatedCopies();
  }
  // Removes the font value from the HKLM font list as well, in case a failed run left it there.
  void TearDown() override {
    RemoveTree(kRoot);
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
    HKEY fonts = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontListKey, 0, KEY_ALL_ACCESS, &fonts) == 0) {
      RegDeleteValueA(fonts, kFontValue);
      RegCloseKey(fonts);
    }
  }

  static std::string P(const std::string& below) { return kRoot + below; }

  // What the setup left, what the script lists, and the lines its run writes.
  Script Install() {
    Script script("Sample E2E Uninstall");
    // The helper is called with "300", a marker path and "first"; the checks after the run expect
    // the marker to hold its working folder, then "first".
    script.AddRunBefore(P("App\\Bin\\before.exe"), "300 " + P("Marks\\before.txt") + " first", 0,
                        1);
    script.AddUnregister(P("Shared\\ext.dll"));
    script.AddIni(P("Windows\\sample.ini"), "Sample", "InstallDir");
    script.AddIni(P("Windows\\only.ini"), "Only", "Key");
    for (const char* file : {"App\\app.exe", "App\\readme.txt", "App\\Data\\data.bin",
                             "App\\Bin\\before.exe", "Shared\\ext.dll", "App\\Uninstall.exe"}) {
      script.AddFile(P(file));
    }
    script.AddFolder(P("App\\Logs"));
    script.AddRegistry(1, kKey + "\\App\\Settings", "LastFile");
    script.AddRegistry(1, kKey + "\\Shared", "Path");
    script.AddFont(kFontValue, P("Fonts\\uts.ttf"));
    // The expected log lists App\Cache as a single folder entry even though it holds files, and
    // Extra\leftover.log as a file followed by its emptied folder.
    script.AddExtra(2, P("App\\Cache"));
    script.AddExtra(1, P("App"));
    script.AddExtra(0, P("Extra\\leftover.log"));
    script.AddExtra(5, P("Keep\\kind5.txt"));  // an unknown kind removes nothing
    // Tools\after.exe is not listed for removal, so it stays and is checked among the sentinels.
    script.AddRunAfter(P("Tools\\after.exe"), "0 " + P("Marks\\after.txt") + " last", 1, 1);

    for (const char* file : {"App\\app.exe", "App\\readme.txt", "App\\Data\\data.bin",
                             "App\\Cache\\a\\b.bin", "App\\Cache\\c.txt", "Extra\\leftover.log"}) {
      WriteFile(P(file), "installed");
    }
    MakeFolders(P("App\\Logs"));
    MakeFolders(P("Marks"));
    EXPECT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", P("App\\Bin\\before.exe")));
    EXPECT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", P("Tools\\after.exe")));
    EXPECT_TRUE(CopyOver(TestsFolder() + "unregister_marker.dll", P("Shared\\ext.dll")));
    // Without the real font, any content will do.
    if (!CopyOver(TestsFolder() + "uninstall_test_sans.ttf", P("Fonts\\uts.ttf"))) {
      WriteFile(P("Fonts\\uts.ttf"), "not a font");  // the run only deletes the file
    }
    // Only InstallDir may go here, so Other must survive; only.ini holds nothing but its key, and
    // the log expects the whole file to be deleted.
    WriteFile(P("Windows\\sample.ini"), "[Sample]\r\nInstallDir=C:\\e2e\r\nOther=keep\r\n");
    WriteFile(P("Windows\\only.ini"), "[Only]\r\nKey=1\r\n");
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\App\\Settings", "LastFile", "C:\\x.txt");
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Shared", "Path", "C:\\e2e");
    SetRegistryText(HKEY_LOCAL_MACHINE, kFontListKey, kFontValue, P("Fonts\\uts.ttf"));

    // Things of others beside them, which must all stay.
    for (const char* file : {"keep.txt", "App2\\app.exe", "Shared\\other.dll", "Keep\\kind5.txt",
                             "Fonts\\other.ttf"}) {
      WriteFile(P(file), "not ours");
    }
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Other", "Kept", "1");
    // Because Shared keeps this value, only Path goes and the key stays, while App\Settings
    // empties and kKey\App disappears.
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Shared", "Keep", "1");

    WriteFile(P("App\\uninstall.ini"), script.Text());
    // Packs only after uninstall.ini is written, so the trailer names the finished script.
    EXPECT_TRUE(PackUninstaller(P("App\\Uninstall.exe"), P("App\\uninstall.ini")));
    return script;
  }

  static std::vector<std::string> ExpectedLog() {
    const std::string file = "Deleted file: " + kRoot;
    const std::string folder = "Removed folder: " + kRoot;
    // The order is fixed: the script first, then unregistering, ini files, files each followed by
    // the folders they emptied, registry, font, extras, and the title last. The run programs and
    // sample.ini add no lines, and App\Uninstall.exe is deleted because the wizard runs from the
    // copy in the temporary folder.
    return {file + "App\\uninstall.ini",
            "Unregistered: " + P("Shared\\ext.dll"),
            file + "Windows\\only.ini",
            file + "App\\app.exe",
            file + "App\\readme.txt",
            file + "App\\Data\\data.bin",
            folder + "App\\Data",
            file + "App\\Bin\\before.exe",
            folder + "App\\Bin",
            file + "Shared\\ext.dll",
            file + "App\\Uninstall.exe",
            folder + "App\\Logs",
            "HKCU\\" + kKey + "\\App\\Settings\\LastFile",
            "HKCU\\" + kKey + "\\Shared\\Path",
            "HKLM\\" + std::string(kFontListKey) + "\\" + kFontValue,
            folder + "App\\Cache",
            folder + "App",
            file + "Extra\\leftover.log",
            folder + "Extra",
            "Sample has been removed"};
  }
};

TEST_F(WholeRun, RemovesEveryListedItemAndNothingElse) {
  Install();
  WizardSession session("Sample E2E Uninstall");
  // 0 is the exit code of the first instance, which ends after starting its relocated copy.
  ASSERT_EQ(session.Launch(P("App\\Uninstall.exe")), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  ReportTime("start to visible wizard", session.msToWizard());

  const double clicked = NowMs();
  session.Click(Control::MainButton);
  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  ReportTime("whole sample uninstall, click to finished page", NowMs() - clicked);

  EXPECT_EQ(session.Log(), ExpectedLog());
  EXPECT_EQ(session.Text(Control::TitleLabel), "Sample has been removed");
  // The list is hidden on the finished page, but Log() above could still read it.
  EXPECT_FALSE(session.IsVisible(Control::LogList));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);

  // Every listed item is gone.
  for (const char* path :
       {"App", "Extra", "Fonts\\uts.ttf", "Windows\\only.ini", "Shared\\ext.dll"}) {
    EXPECT_FALSE(Exists(P(path))) << path;
  }
  EXPECT_FALSE(HasRegistryKey(HKEY_CURRENT_USER, kKey + "\\App"));
  EXPECT_FALSE(HasRegistryValue(HKEY_CURRENT_USER, kKey + "\\Shared", "Path"));
  EXPECT_FALSE(HasRegistryValue(HKEY_LOCAL_MACHINE, kFontListKey, kFontValue));
  EXPECT_EQ(ReadFile(P("Windows\\sample.ini")), "[Sample]\r\nOther=keep\r\n");
  // The run removes its script copy from the temporary folder at the end.
  EXPECT_FALSE(Exists(TempFolder() + "Uninstall.ini"));

  // The programs ran, from their own folders, and the library unregistered itself.
  EXPECT_EQ(Lines(ReadFile(P("Marks\\before.txt"))),
            (std::vector<std::string>{P("App\\Bin"), "first"}));
  EXPECT_EQ(Lines(ReadFile(P("Marks\\after.txt"))), (std::vector<std::string>{P("Tools"), "last"}));
  // The helper library writes this file when it is unregistered.
  EXPECT_EQ(ReadFile(P("Shared\\ext.dll.unregistered")), "unregistered\n");

  // Every sentinel remains.
  for (const char* path : {"keep.txt", "App2\\app.exe", "Shared\\other.dll", "Keep\\kind5.txt",
                           "Fonts\\other.ttf", "Tools\\after.exe"}) {
    EXPECT_TRUE(Exists(P(path))) << path;
  }
  EXPECT_TRUE(HasRegistryValue(HKEY_CURRENT_USER, kKey + "\\Other", "Kept"));
  EXPECT_TRUE(HasRegistryValue(HKEY_CURRENT_USER, kKey + "\\Shared", "Keep"));
  // Only the value is removed; the font list key itself must remain.
  EXPECT_TRUE(HasRegistryKey(HKEY_LOCAL_MACHINE, kFontListKey));
}

}  // namespace
}  // namespace e2e
