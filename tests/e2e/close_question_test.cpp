// The close question in the middle of a long run: Yes ends the program at once and leaves the
// later phases undone; No lets the run go on to its end.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "script/settings.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\question\\";
const std::string kKey = std::string(kScratchKey) + "\\Question";
const char kCaption[] = "Question E2E Uninstall";
constexpr int kFiles = 300;

std::string FilePath(int i) { return kRoot + "App\\file" + std::to_string(i) + ".txt"; }

class CloseQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
    ClearRelocatedCopies();
    // Many files, and a TotalSteps below 96 so that every line pauses: the run lasts seconds.
    Script script(kCaption);
    for (int i = 0; i < kFiles; ++i) {
      script.AddFile(FilePath(i));
      WriteFile(FilePath(i), "installed");
    }
    script.AddFile(kRoot + "App\\Uninstall.exe");
    script.AddFolder(kRoot + "App\\Empty");
    WriteFile(kRoot + "keep.txt", "not ours");
    MakeFolders(kRoot + "App\\Empty");
    script.AddRegistry(1, kKey, "Value");
    SetRegistryText(HKEY_CURRENT_USER, kKey, "Value", "1");
    script.AddRunAfter(TestsFolder() + "sleep_and_mark.exe", "0 " + kRoot + "after.txt", 0, 1);
    script.Set(uninstall::TotalSteps, "50");
    WriteFile(kRoot + "uninstall.ini", script.Text());
    ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "uninstall.ini"));
  }
  void TearDown() override {
    RemoveTree(kRoot);
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
  }

  // Starts the run and asks to close once the log holds some lines; gives the open question.
  HWND AskDuringTheRun(WizardSession& session, bool closeBox) {
    if (session.Launch(kRoot + "App\\Uninstall.exe") != 0 || !session.WaitForWizard()) {
      return nullptr;
    }
    session.Click(Control::MainButton);
    if (!driver::WaitUntil([&] { return session.LogCount() >= 20; }, 30000)) return nullptr;
    if (closeBox) {
      driver::PostCloseBox(session.wizard());
    } else {
      session.Click(Control::CancelButton);
    }
    return driver::WaitForMessageBox(kCaption, 10000);
  }

  static int FilesLeft() {
    int left = 0;
    for (int i = 0; i < kFiles; ++i) left += Exists(FilePath(i)) ? 1 : 0;
    return left;
  }
};

TEST_F(CloseQuestion, YesEndsTheRunWhereItIs) {
  WizardSession session(kCaption);
  HWND box = AskDuringTheRun(session, false);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(driver::FindChild(box, "STATIC", "Stop removing Sample?"), nullptr);
  const int logged = session.LogCount();
  driver::Answer(box, IDYES);
  EXPECT_EQ(session.WaitForExit(), 0u);

  // The files phase stopped part way; the later phases never ran.
  const int left = FilesLeft();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, kFiles);
  EXPECT_LE(kFiles - left, logged);  // the run waited inside the question
  EXPECT_TRUE(IsFolder(kRoot + "App\\Empty"));
  EXPECT_TRUE(HasRegistryValue(HKEY_CURRENT_USER, kKey, "Value"));
  EXPECT_FALSE(Exists(kRoot + "after.txt"));
  EXPECT_TRUE(Exists(TempFolder() + "Uninstall.ini"));
  EXPECT_FALSE(Exists(kRoot + "uninstall.ini"));  // the run deletes it first
}

TEST_F(CloseQuestion, NoLetsTheRunFinish) {
  WizardSession session(kCaption);
  HWND box = AskDuringTheRun(session, true);
  ASSERT_NE(box, nullptr);
  driver::Answer(box, IDNO);
  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  const std::vector<std::string> log = session.Log();
  // The script, the files, the emptied folder and its parent, the value, the closing line.
  EXPECT_EQ(log.size(), static_cast<size_t>(1 + (kFiles + 1) + 2 + 1 + 1));
  EXPECT_EQ(FilesLeft(), 0);
  EXPECT_FALSE(Exists(kRoot + "App"));
  EXPECT_FALSE(HasRegistryValue(HKEY_CURRENT_USER, kKey, "Value"));
  EXPECT_TRUE(Exists(kRoot + "after.txt"));
  EXPECT_TRUE(Exists(kRoot + "keep.txt"));
  EXPECT_FALSE(Exists(TempFolder() + "Uninstall.ini"));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
