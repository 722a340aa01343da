// CloseAppFlag: before the wizard shows, the installed application's window, found by its
// caption, gets the quit request and its program ends; other windows stay.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "script/settings.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

// Holds the script, the packed uninstaller and the quit marker files; wiped before and after each
// case.
const std::string kRoot = "C:\\e2e\\closeapp\\";
const char kCaption[] = "Close App E2E Uninstall";

// closeFlag and partial are written into the script as the texts "1" or "0".
struct CloseCase {
  const char* name;
  const char* closeFlag;
  const char* partial;
  const char* appCaption;  // AppWindowCaption
  bool closes;             // the window "Sample Editor - notes.txt" is asked to quit
};

class CloseApp : public ::testing::TestWithParam<CloseCase> {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
  }
  void TearDown() override { RemoveTree(kRoot); }

  // Starts app_window with this caption and waits for its window.
  static bool StartApp(Process& app, const std::string& caption, const std::string& marker) {
    // app_window receives the caption and a marker path; a closing case expects that marker to
    // contain "quit".
    if (!app.Start("\"" + TestsFolder() + "app_window.exe\" \"" + caption + "\" " + marker, "")) {
      return false;
    }
    // Waits up to 10 s for a top-level window with exactly this caption, so the uninstaller never
    // starts before the window exists.
    return driver::WaitUntil([&] { return driver::FindTopLevel(nullptr, caption) != nullptr; },
                             10000);
  }
};

TEST_P(CloseApp, PostsTheQuitRequestToTheMatchingWindowOnly) {
  const CloseCase& c = GetParam();
  Script script(kCaption);
  script.Set(uninstall::CloseAppFlag, c.closeFlag);
  script.Set(uninstall::PartialCaptionMatch, c.partial);
  script.Set(uninstall::AppWindowCaption, c.appCaption);
  WriteFile(kRoot + "App\\uninstall.ini", script.Text());
  ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini"));

  Process app, other;
  // Only this caption may match; the second program is the control that must never be asked to
  // quit.
  ASSERT_TRUE(StartApp(app, "Sample Editor - notes.txt", kRoot + "app.quit"));
  ASSERT_TRUE(StartApp(other, "Other Program", kRoot + "other.quit"));

  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kRoot + "App\\Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  // A closing case needs exit code 0 within 10 s plus the marker; otherwise the app must still run
  // after 500 ms.
  if (c.closes) {
    EXPECT_EQ(app.WaitForExit(10000), 0u);
    EXPECT_EQ(ReadFile(kRoot + "app.quit"), "quit");
  } else {
    EXPECT_EQ(app.WaitForExit(500), STILL_ACTIVE);
  }
  // A timeout of 0 gives STILL_ACTIVE at once while the process runs.
  EXPECT_EQ(other.WaitForExit(0), STILL_ACTIVE);
  EXPECT_FALSE(Exists(kRoot + "other.quit"));

  // Cancel followed by Yes ends the wizard with exit code 0 without removing anything.
  session.Click(Control::CancelButton);
  HWND box = driver::WaitForMessageBox(kCaption, 10000);
  ASSERT_NE(box, nullptr);
  driver::Answer(box, IDYES);
  EXPECT_EQ(session.WaitForExit(), 0u);
}

// PartialWithOtherCase shows the partial search ignores letter case; ExactNeedsTheWholeCaption
// rejects a prefix; the empty caption matches no window even with the partial search on.
INSTANTIATE_TEST_SUITE_P(
    E2E, CloseApp,
    ::testing::Values(CloseCase{"Exact", "1", "0", "Sample Editor - notes.txt", true},
                      CloseCase{"PartialWithOtherCase", "1", "1", "sample EDITOR", true},
                      CloseCase{"ExactNeedsTheWholeCaption", "1", "0", "Sample Editor", false},
                      CloseCase{"FlagOff", "0", "1", "Sample Editor", false},
                      CloseCase{"EmptyCaptionMatchesNothing", "1", "1", "", false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return param.param.name; });

}  // namespace
}  // namespace e2e
