/*
 * Tests CloseRunningApplication and FindWindowByPartialCaption against FakeTopLevelWindows. The
 * fake records each posted handle in posts and counts exact searches and walks. Search builds the
 * settings that choose the caption and whether partial matching is used. Together the tests fix
 * how many passes are made, which windows are posted to and in what order, and that neither the
 * program's own window nor windows of its own process are posted to.
 */
#include "app/close_application.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_top_level_windows.h"
#include "script/settings.h"

namespace uninstall {
namespace {

// Settings hold "1" or "0" as text, so partial is written that way.
SettingsTable Search(const std::string& caption, bool partial) {
  SettingsTable settings;
  settings.Set(AppWindowCaption, caption);
  settings.Set(PartialCaptionMatch, partial ? "1" : "0");
  return settings;
}

TEST(CloseRunningApplication, NoMatchingWindowTakesOnePassAndPostsNothing) {
  FakeTopLevelWindows windows;
  windows.Add("Editor");
  CloseRunningApplication(windows, 0, Search("Example", false));
  CloseRunningApplication(windows, 0, Search("Example", true));
  EXPECT_TRUE(windows.posts.empty());
  // The exact call did one exact search and the partial call did one walk. Neither mode used the
  // other's lookup, and neither repeated a pass after finding nothing.
  EXPECT_EQ(windows.exactSearches, 1);
  EXPECT_EQ(windows.walks, 1);
}

TEST(CloseRunningApplication, AWindowThatStaysOpenIsAskedTwice) {
  FakeTopLevelWindows windows;
  windows.Add("Other");
  const WindowHandle app = windows.Add("Example");
  CloseRunningApplication(windows, 0, Search("Example", false));
  // The window is posted to, found again on the next pass and posted to once more. Then the
  // function gives up, so two posts mark the limit for a window that does not close.
  EXPECT_EQ(windows.posts, (std::vector<WindowHandle>{app, app}));
}

TEST(CloseRunningApplication, WhenTheFirstMatchClosesTheNextPassFindsTheSecond) {
  FakeTopLevelWindows windows;
  const WindowHandle first = windows.Add("Example - one", /*closesOnQuit=*/true);
  const WindowHandle second = windows.Add("Example - two");
  CloseRunningApplication(windows, 0, Search("example", true));
  // The first window closes after its post, so the second pass finds the second window, which is
  // then asked twice. The lower-case search text also shows that matching ignores case.
  EXPECT_EQ(windows.posts, (std::vector<WindowHandle>{first, second, second}));
}

TEST(CloseRunningApplication, TheProgramsOwnWindowIsNeverAsked) {
  FakeTopLevelWindows windows;
  const WindowHandle own = windows.Add("Example Uninstall");
  windows.Add("Example");
  // The own window comes first and matches, and nothing is posted. The later Example window is not
  // reached either.
  CloseRunningApplication(windows, own, Search("example", true));
  EXPECT_TRUE(windows.posts.empty());
  CloseRunningApplication(windows, own, Search("Example Uninstall", false));
  EXPECT_TRUE(windows.posts.empty());
}

// WM_QUIT ends a thread's loop, so a helper window of the program's own process (the input
// method's, say) that matches would end the wizard.
TEST(CloseRunningApplication, NoWindowOfTheProgramsOwnProcessIsAsked) {
  FakeTopLevelWindows windows;
  windows.AddOwn("Example IME");
  const WindowHandle application = windows.Add("Example");
  const WindowHandle own = windows.Add("Example Uninstall");
  CloseRunningApplication(windows, own, Search("example", true));
  EXPECT_TRUE(windows.posts.empty()) << "the walk meets the helper window first";
  // An exact search that finds only a window of the program's own process posts nothing.
  CloseRunningApplication(windows, own, Search("Example IME", false));
  EXPECT_TRUE(windows.posts.empty());
  CloseRunningApplication(windows, own, Search("Example", false));
  // With no own-process window matching, the other application's window gets the usual two posts.
  EXPECT_EQ(windows.posts, (std::vector<WindowHandle>{application, application}));
}

TEST(CloseRunningApplication, EmptyCaptionMatchesNothingAndSkipsTheExactSearch) {
  FakeTopLevelWindows windows;
  windows.Add("");
  windows.Add("Example");
  CloseRunningApplication(windows, 0, Search("", true));
  CloseRunningApplication(windows, 0, Search("", false));
  EXPECT_TRUE(windows.posts.empty());
  // With an empty caption, neither the exact search nor a post happens, even though an untitled
  // window exists.
  EXPECT_EQ(windows.exactSearches, 0);
}

TEST(FindWindowByPartialCaption, MatchingRules) {
  // 120 + 7 = 127 characters, so the Example match ends exactly at the last character compared.
  // "Exampley" would need the 128th.
  const std::string longCaption = std::string(120, 'x') + "Example" + std::string(73, 'y');
  const struct {
    std::string caption;
    std::string text;
    bool found;
  } cases[] = {
      {"My EXAMPLE Editor", "example", true},
      {"Caf\xC9", "caf\xE9", false},  // only a to z change case
      {"Caf\xE9", "CAF\xE9", true},
      {longCaption, "Example", true},  // ends at character 127
      {longCaption, "Exampley", false},
      {"Example", "", false},
  };
  for (const auto& c : cases) {
    FakeTopLevelWindows windows;
    windows.Add(c.caption);
    // Each case gets a new fake holding the one window. A return of 0 means no match.
    EXPECT_EQ(FindWindowByPartialCaption(windows, 0, c.text) != 0, c.found) << c.text;
  }
}

}  // namespace
}  // namespace uninstall
