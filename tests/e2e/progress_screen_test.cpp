// What the user sees of a run, read from the screen only: after the click nothing is sent to
// the wizard (a message would wait for its pump or let held painting go), the list and the bar
// are captured from the screen and the page is followed with IsWindowVisible.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "screen.h"
#include "script/settings.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\screen\\";
const char kCaption[] = "Screen E2E Uninstall";

struct Frames {
  Frame list;
  Frame bar;
  int taken = 0;
};

// Captures the list and the bar from the progress page until the finished page hides the bar
// (right before the list): the last pair taken while the bar was visible before and after.
Frames WatchUntilFinished(HWND list, HWND bar, DWORD timeoutMs) {
  Frames last;
  if (!driver::WaitUntil([&] { return IsWindowVisible(bar) != FALSE; }, timeoutMs)) return last;
  const DWORD start = GetTickCount();
  while (IsWindowVisible(bar) && GetTickCount() - start < timeoutMs) {
    Frame listFrame = CaptureClient(list);
    Frame barFrame = CaptureClient(bar);
    if (!IsWindowVisible(bar)) break;
    last = {std::move(listFrame), std::move(barFrame), last.taken + 1};
    Sleep(5);
  }
  return last;
}

std::string Describe(const std::vector<TextRow>& rows) {
  std::string text;
  for (const TextRow& row : rows) {
    text += "[" + std::to_string(row.top) + ".." + std::to_string(row.bottom) + " right " +
            std::to_string(row.right) + "] ";
  }
  return text;
}

class ProgressScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
  }
  void TearDown() override { RemoveTree(kRoot); }

  static std::string P(const std::string& below) { return kRoot + below; }

  // Six files, as a new user's first try; the last line is short, so it can be told apart.
  static Script SixFiles() {
    Script script(kCaption);
    script.Set(uninstall::DoneTitleText, "Done");
    for (int i = 1; i <= 6; ++i) {
      const std::string file = P("App\\file" + std::to_string(i) + ".txt");
      script.AddFile(file);
      WriteFile(file, "installed");
    }
    return script;
  }

  void Start(const Script& script) {
    WriteFile(P("App\\uninst.ini"), script.Text());
    ASSERT_TRUE(PackUninstaller(P("App\\Uninstall.exe"), P("App\\uninst.ini")));
    ASSERT_EQ(session_.Launch(P("App\\Uninstall.exe")), 0u);
    ASSERT_TRUE(session_.WaitForWizard());
    list_ = session_.ControlWindow(Control::LogList);
    bar_ = session_.ControlWindow(Control::ProgressBar);
    ASSERT_NE(list_, nullptr);
    ASSERT_NE(bar_, nullptr);
  }

  void Finish() {
    ASSERT_TRUE(session_.WaitForText(Control::MainButton, "Finish", 30000));
    session_.Click(Control::MainButton);
    EXPECT_EQ(session_.WaitForExit(), 0u);
  }

  WizardSession session_{kCaption};
  HWND list_ = nullptr;
  HWND bar_ = nullptr;
};

// During the final pause the screen shows every line, the last one at the bottom, and the full
// bar, before the finished page hides them.
TEST_F(ProgressScreen, LastFrameBeforeTheFinishedPageShowsEveryLineAndTheFullBar) {
  Start(SixFiles());
  session_.Click(Control::MainButton);
  const Frames last = WatchUntilFinished(list_, bar_, 30000);
  ASSERT_GT(last.taken, 0);

  const std::vector<std::string> log = session_.Log();  // now the run is over
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log.back(), "Done");
  const std::vector<TextRow> rows = TextRows(last.list, MostCommonPixel(last.list));
  EXPECT_EQ(rows.size(), log.size()) << Describe(rows) << " in " << last.taken << " frames";
  if (rows.size() >= 2) {
    EXPECT_LT(rows.back().right * 3, rows[rows.size() - 2].right) << "the short last line";
  }
  const double filled = ShareOfMiddleRow(last.bar, SystemColorRgb(COLOR_HIGHLIGHT));
  EXPECT_GT(filled, 0.95) << "bar filled " << filled;
  Finish();
}

// While a program started before the removal runs for three seconds, the line before it is on
// screen.
TEST_F(ProgressScreen, LineBeforeAWaitedProgramIsDrawnWhileItRuns) {
  Script script = SixFiles();
  ASSERT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", P("Tools\\wait.exe")));
  script.AddRunBefore(P("Tools\\wait.exe"), "3000 " + P("waited.txt"), 0, 1);
  Start(script);
  session_.Click(Control::MainButton);
  ASSERT_TRUE(driver::WaitUntil([&] { return IsWindowVisible(bar_) != FALSE; }, 10000));
  // Well inside the wait: past the 200 ms pause and the start, long before its end.
  Sleep(1500);
  const Frame list = CaptureClient(list_);
  ASSERT_FALSE(Exists(P("waited.txt"))) << "captured after the wait";
  const std::vector<TextRow> rows = TextRows(list, MostCommonPixel(list));
  EXPECT_EQ(rows.size(), 1u) << Describe(rows);
  Finish();
  EXPECT_TRUE(Exists(P("waited.txt")));
}

}  // namespace
}  // namespace e2e
