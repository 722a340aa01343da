// What a 32-bit uninstaller sees on 64-bit Windows. A script written by a 32-bit installer names
// HKLM\Software\... and C:\Windows\System32\..., which the system redirects for 32-bit programs
// (Wow6432Node, SysWOW64): what a 32-bit helper placed there goes, with its emptied keys and
// folders, and the same names in the 64-bit views stay. Runs only when the program under test is
// the 32-bit one, driven by the 64-bit driver, which sees the 64-bit views as they are.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\wow64\\";
const std::string kKey = "Software\\UninstallE2E\\Wow64\\App";
const std::string kFile = "C:\\Windows\\System32\\UninstallE2E\\Wow64\\wow64.dat";
const std::string kFile32 = "C:\\Windows\\SysWOW64\\UninstallE2E\\Wow64\\wow64.dat";

bool HasKeyIn(REGSAM view, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, &opened) != 0) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

std::string TextIn(REGSAM view, const std::string& key, const char* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, &opened) != 0) {
    return std::string();
  }
  char text[64] = {};
  DWORD size = sizeof text - 1;
  const LONG result =
      RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(opened);
  return result == 0 ? std::string(text) : std::string();
}

void SetTextIn(REGSAM view, const std::string& key, const char* name, const std::string& text) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view, nullptr,
                      &opened, nullptr) != 0) {
    return;
  }
  RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(opened);
}

void ClearBothViews() {
  for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    HKEY software = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_ALL_ACCESS | view, &software) == 0) {
      RegDeleteTreeA(software, "UninstallE2E");
      RegCloseKey(software);
    }
  }
  RemoveTree("C:\\Windows\\System32\\UninstallE2E");
  RemoveTree("C:\\Windows\\SysWOW64\\UninstallE2E");
  RemoveTree(kRoot);
}

class Wow64Views : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramIs32Bit()) GTEST_SKIP() << "the program under test is not a 32-bit program";
    ClearBothViews();
    ClearRelocatedCopies();
  }
  void TearDown() override {
    if (ProgramIs32Bit()) ClearBothViews();
  }

  // Runs a helper of the program's width to its end; gives its exit code.
  static DWORD Place(const std::string& arguments) {
    return RunToEnd("\"" + TestsFolder() + "place_items.exe\" " + arguments, nullptr);
  }
};

TEST_F(Wow64Views, RemovesWhatA32BitInstallerPlacedAndNothingOfThe64BitViews) {
  ASSERT_EQ(Place("file " + kFile + " 32-bit"), 0u);
  ASSERT_EQ(Place("value " + kKey + " Path 32-bit"), 0u);
  // The helper's writes went where the system sends a 32-bit program's.
  ASSERT_EQ(ReadFile(kFile32), "32-bit");
  ASSERT_EQ(TextIn(KEY_WOW64_32KEY, kKey, "Path"), "32-bit");
  // The same names in the 64-bit views belong to someone else.
  WriteFile(kFile, "64-bit");
  SetTextIn(KEY_WOW64_64KEY, kKey, "Path", "64-bit");

  Script script("Sample WoW64 Uninstall");
  script.AddFile(kFile);
  script.AddRegistry(2, kKey, "Path");
  WriteFile(kRoot + "uninstall.ini", script.Text());
  ASSERT_TRUE(PackUninstaller(kRoot + "Uninstall.exe", kRoot + "uninstall.ini"));

  WizardSession session("Sample WoW64 Uninstall");
  ASSERT_EQ(session.Launch(kRoot + "Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  session.Click(Control::MainButton);
  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  const std::string folder = "Removed folder: C:\\Windows\\System32\\UninstallE2E";
  EXPECT_EQ(session.Log(),
            (std::vector<std::string>{"Deleted file: " + kRoot + "uninstall.ini",
                                      "Deleted file: " + kFile, folder + "\\Wow64", folder,
                                      "HKLM\\" + kKey + "\\Path", "Sample has been removed"}));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);

  EXPECT_FALSE(Exists("C:\\Windows\\SysWOW64\\UninstallE2E"));
  EXPECT_FALSE(HasKeyIn(KEY_WOW64_32KEY, "Software\\UninstallE2E"));
  EXPECT_TRUE(HasKeyIn(KEY_WOW64_32KEY, "Software\\Microsoft"));
  EXPECT_EQ(ReadFile(kFile), "64-bit");
  EXPECT_EQ(TextIn(KEY_WOW64_64KEY, kKey, "Path"), "64-bit");
}

}  // namespace
}  // namespace e2e
