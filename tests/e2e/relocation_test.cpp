// Start-up as a user meets it: the program in the application's folder copies itself to the
// temporary folder and restarts the copy with " end"; only the copy shows the wizard.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\relocation\\";
const char kCaption[] = "Relocation E2E Uninstall";

class Relocation : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
    Script script(kCaption);
    script.AddFile(kRoot + "App\\app.exe");
    WriteFile(kRoot + "App\\app.exe", "installed");
    scriptText_ = script.Text();
    WriteFile(kRoot + "App\\uninstall.ini", scriptText_);
    ASSERT_TRUE(PackUninstaller(program_, kRoot + "App\\uninstall.ini"));
  }
  void TearDown() override { RemoveTree(kRoot); }

  // Cancels on the welcome page, which must end the copy with 0 and remove nothing.
  static void CancelAndCheck(WizardSession& session) {
    session.Click(Control::CancelButton);
    HWND box = driver::WaitForMessageBox(kCaption, 10000);
    ASSERT_NE(box, nullptr);
    driver::Answer(box, IDYES);
    EXPECT_EQ(session.WaitForExit(), 0u);
    EXPECT_TRUE(Exists(kRoot + "App\\app.exe"));
    EXPECT_TRUE(Exists(kRoot + "App\\uninstall.ini"));
  }

  const std::string program_ = kRoot + "App\\Uninstall.exe";
  std::string scriptText_;
};

TEST_F(Relocation, CopyInTheTemporaryFolderShowsTheWizard) {
  // Arguments other than "end" relocate as well, and reach the copy behind "end".
  for (const char* arguments : {"", "End", "x \"y z\""}) {
    SCOPED_TRACE(arguments);
    ClearRelocatedCopies();
    WizardSession session(kCaption);
    ASSERT_EQ(session.Launch(program_, arguments), 0u);
    ASSERT_TRUE(session.WaitForWizard());
    ReportTime(std::string("start to visible wizard, arguments '") + arguments + "'",
               session.msToWizard());

    const std::string copy = TempFolder() + "Uninstall.exe";
    EXPECT_NE(session.wizardProcess().id(), session.firstProcessId());
    EXPECT_TRUE(SamePath(driver::ProgramFileOf(session.wizardProcess().handle()), copy))
        << driver::ProgramFileOf(session.wizardProcess().handle());
    EXPECT_EQ(ReadFile(copy), ReadFile(program_));  // the whole file, trailer included
    EXPECT_EQ(ReadFile(TempFolder() + "Uninstall.ini"), scriptText_);
    EXPECT_EQ(session.Text(Control::MainButton), "Uninstall");
    CancelAndCheck(session);
  }
}

TEST_F(Relocation, EndModeWorksWhereItIsStarted) {
  WizardSession session(kCaption);
  Process started;
  ASSERT_TRUE(started.Start("\"" + program_ + "\" end", kRoot + "App\\"));
  ASSERT_TRUE(session.WaitForWizard());
  EXPECT_EQ(session.wizardProcess().id(), started.id());
  EXPECT_FALSE(Exists(TempFolder() + "Uninstall.exe"));
  CancelAndCheck(session);
}

TEST_F(Relocation, MissingScriptEndsSilently) {
  // The trailer names a script that is not there, or a folder.
  for (const std::string& named : {kRoot + "App\\missing.ini", kRoot + "App"}) {
    SCOPED_TRACE(named);
    ASSERT_TRUE(PackUninstaller(program_, named));
    Process started;
    ASSERT_TRUE(started.Start("\"" + program_ + "\" end", kRoot + "App\\"));
    EXPECT_EQ(started.WaitForExit(30000), 0u);
    EXPECT_FALSE(Exists(TempFolder() + "Uninstall.ini"));
  }
}

}  // namespace
}  // namespace e2e
