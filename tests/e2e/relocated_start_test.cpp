// The relocated copy as the system started it: its command line and working folder read from
// the running copy itself, and no window from the first instance.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/arguments.h"
#include "e2e_support.h"
#include "process_block.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\relocated\\";
const char kCaption[] = "Relocated Start E2E Uninstall";

struct StartCase {
  const char* name;
  const char* arguments;           // as the user's command line has them after the program
  std::vector<std::string> words;  // the copy's arguments: "end", then each word unquoted
};

class RelocatedStart : public ::testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
    Script script(kCaption);
    script.AddFile(kRoot + "App\\app.exe");
    WriteFile(kRoot + "App\\app.exe", "installed");
    WriteFile(kRoot + "App\\uninstall.ini", script.Text());
    ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini"));
  }
  void TearDown() override { RemoveTree(kRoot); }
};

TEST_P(RelocatedStart, CopyRunsInTheTemporaryFolderWithEndAndTheWords) {
  const StartCase& c = GetParam();
  Process first;
  const std::string arguments = *c.arguments ? std::string(" ") + c.arguments : "";
  ASSERT_TRUE(first.Start("\"" + kRoot + "App\\Uninstall.exe\"" + arguments, kRoot + "App\\"));
  bool firstShowedAWindow = false;
  while (first.WaitForExit(0) == STILL_ACTIVE) {
    firstShowedAWindow = firstShowedAWindow || driver::HasVisibleWindow(first.id());
    Sleep(1);
  }
  EXPECT_EQ(first.WaitForExit(0), 0u);
  EXPECT_FALSE(firstShowedAWindow);

  WizardSession session(kCaption);
  ASSERT_TRUE(session.WaitForWizard());
  HANDLE copy = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                            driver::ProcessOf(session.wizard()));
  ASSERT_NE(copy, nullptr);
  const StartedWith started = ReadStartedWith(copy);
  CloseHandle(copy);
  ASSERT_TRUE(started.read);
  std::printf("[   seen   ] command line: %s | working folder: %s\n", started.commandLine.c_str(),
              started.currentFolder.c_str());
  EXPECT_TRUE(SamePath(started.currentFolder, TempFolder())) << started.currentFolder;
  EXPECT_EQ(uninstall::ArgumentWords(started.commandLine), c.words) << started.commandLine;
  const std::string program = started.commandLine.substr(0, started.commandLine.find(".exe") + 4);
  EXPECT_TRUE(SamePath(program.front() == '"' ? program.substr(1) : program,
                       TempFolder() + "Uninstall.exe"))
      << started.commandLine;

  session.Click(Control::CancelButton);
  HWND box = driver::WaitForMessageBox(kCaption, 10000);
  ASSERT_NE(box, nullptr);
  driver::Answer(box, IDYES);
  EXPECT_EQ(session.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    E2E, RelocatedStart,
    ::testing::Values(StartCase{"NoArguments", "", {"end"}},
                      StartCase{
                          "SeveralArguments", "one two three", {"end", "one", "two", "three"}},
                      // The quotes go when the first instance cuts the words and are not put back,
                      // so a quoted blank splits the word in the copy.
                      StartCase{"QuotedWithBlanks",
                                "x \"y z\" \"C:\\Program Files\\App\"",
                                {"end", "x", "y", "z", "C:\\Program", "Files\\App"}}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; });

}  // namespace
}  // namespace e2e
