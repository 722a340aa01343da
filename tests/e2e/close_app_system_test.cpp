// Closing the running application against the real window list: long captions (read back cut
// at 127 bytes by the partial search), several matching windows in Z order, a hidden window.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "e2e_support.h"
#include "script/settings.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\closesystem\\";
const char kCaption[] = "Close System E2E Uninstall";

// A caption of `length` characters holding `word` at `at` (counted from 0), dots elsewhere.
std::string CaptionWith(size_t length, const std::string& word, size_t at) {
  std::string caption(length, '.');
  caption.replace(at, word.size(), word);
  return caption;
}

struct AppWindow {
  std::string caption;
  bool hidden = false;
  bool quits = false;  // receives WM_QUIT from the uninstaller
};

struct SystemCase {
  const char* name;
  const char* partial;
  std::string searched;            // AppWindowCaption
  std::vector<AppWindow> windows;  // started in this order: the last is the top of the Z order
};

class CloseAppOnTheSystem : public ::testing::TestWithParam<SystemCase> {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
  }
  void TearDown() override { RemoveTree(kRoot); }
};

TEST_P(CloseAppOnTheSystem, QuitGoesToTheWindowsTheSearchFinds) {
  const SystemCase& c = GetParam();
  Script script(kCaption);
  script.Set(uninstall::CloseAppFlag, "1");
  script.Set(uninstall::PartialCaptionMatch, c.partial);
  script.Set(uninstall::AppWindowCaption, c.searched);
  WriteFile(kRoot + "App\\uninstall.ini", script.Text());
  ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini"));

  std::vector<std::unique_ptr<Process>> apps;
  for (size_t i = 0; i < c.windows.size(); ++i) {
    const AppWindow& window = c.windows[i];
    apps.push_back(std::make_unique<Process>());
    const std::string marker = kRoot + "app" + std::to_string(i) + ".quit";
    ASSERT_TRUE(apps.back()->Start("\"" + TestsFolder() + "app_window.exe\" \"" + window.caption +
                                       "\" " + marker + (window.hidden ? " hidden" : ""),
                                   ""));
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return driver::FindTopLevel(nullptr, window.caption) != nullptr; }, 10000));
  }

  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kRoot + "App\\Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  for (size_t i = 0; i < apps.size(); ++i) {
    if (c.windows[i].quits) {
      EXPECT_EQ(apps[i]->WaitForExit(10000), 0u) << "window " << i;
    }
  }
  for (size_t i = 0; i < apps.size(); ++i) {
    if (!c.windows[i].quits) {
      EXPECT_EQ(apps[i]->WaitForExit(500), STILL_ACTIVE) << "window " << i;
    }
  }

  session.Click(Control::CancelButton);
  HWND box = driver::WaitForMessageBox(kCaption, 10000);
  ASSERT_NE(box, nullptr);
  driver::Answer(box, IDYES);
  EXPECT_EQ(session.WaitForExit(), 0u);
}

// The words are unique to their case, so that no other window of the test run matches.
INSTANTIATE_TEST_SUITE_P(
    E2E, CloseAppOnTheSystem,
    ::testing::Values(
        // The partial search reads at most 127 characters of a caption.
        SystemCase{"Partial127EndsAtTheCut",
                   "1",
                   "wordend127",
                   {{CaptionWith(127, "WORDEND127", 117), false, true}}},
        SystemCase{"Partial128PastTheCut",
                   "1",
                   "wordend128",
                   {{CaptionWith(128, "WORDEND128", 118), false, false}}},
        SystemCase{"Partial200InsideTheCut",
                   "1",
                   "inside200",
                   {{CaptionWith(200, "INSIDE200", 100), false, true}}},
        SystemCase{"Partial200StraddlesTheCut",
                   "1",
                   "straddle200",
                   {{CaptionWith(200, "STRADDLE200", 120), false, false}}},
        // The system's lookup compares the whole caption.
        SystemCase{"Exact200",
                   "0",
                   CaptionWith(200, "EXACT200", 150),
                   {{CaptionWith(200, "EXACT200", 150), false, true}}},
        // The walk goes from the top of the Z order: the newest window is asked, then found
        // again at the second pass, and the older one is left alone.
        SystemCase{
            "TwoMatchesTopFirst",
            "1",
            "zorder two",
            {{"Older ZORDER TWO window", false, false}, {"Newer ZORDER TWO window", false, true}}},
        // Hidden windows are visited too, by the walk and by the system's lookup.
        SystemCase{"PartialFindsAHiddenWindow",
                   "1",
                   "hidden partial",
                   {{"A HIDDEN PARTIAL window", true, true}}},
        SystemCase{"ExactFindsAHiddenWindow",
                   "0",
                   "Hidden Exact Window",
                   {{"Hidden Exact Window", true, true}}}),
    [](const ::testing::TestParamInfo<SystemCase>& param) { return param.param.name; });

}  // namespace
}  // namespace e2e
