/*
 * Tests keyboard focus and default-button handling on a fake window. NextTabStop picks the next
 * visible, enabled tab stop in creation order and wraps at either end. DecideKey takes a key,
 * whether it is going down or up, and the focused control, and returns a focus move or a click.
 * KeyboardState remembers pending key-downs, so a key-up acts only after its own key-down.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_window.h"

namespace uninstall {
namespace {

// The WelcomePage with the check box offered: every tab stop but BackButton and LogList.
FakeWindow WelcomePage() {
  FakeWindow window;
  // BackButton gets a state with both flags off and the log is hidden, leaving four tab stops.
  window.state(Control::BackButton) = {"", false, false};
  window.state(Control::LogList).visible = false;
  return window;
}

// Each step starts from the control reached last, and the walk stops early once NextTabStop finds
// nothing.
std::vector<Control> TabWalk(Window& window, Control from, bool backwards, int steps) {
  std::vector<Control> visited;
  Control focus = from;
  for (int i = 0; i < steps; ++i) {
    const std::optional<Control> next = NextTabStop(window, focus, backwards);
    if (!next) break;
    visited.push_back(focus = *next);
  }
  return visited;
}

TEST(Tab, WalksTheReadyTabStopsInCreationOrderAndWraps) {
  FakeWindow window = WelcomePage();
  // Forward from MainButton the ring is Cancel, check box, folder box and back to MainButton;
  // backward is the same ring reversed.
  EXPECT_EQ(TabWalk(window, Control::MainButton, false, 5),
            (std::vector<Control>{Control::CancelButton, Control::OpenCheckBox, Control::FolderBox,
                                  Control::MainButton, Control::CancelButton}));
  EXPECT_EQ(TabWalk(window, Control::MainButton, true, 4),
            (std::vector<Control>{Control::FolderBox, Control::OpenCheckBox, Control::CancelButton,
                                  Control::MainButton}));
}

TEST(Tab, FromAControlThatIsNoTabStopStartsAtEitherEnd) {
  FakeWindow window = WelcomePage();
  // Starting from a control that is not a stop, forward gives the first stop and backward the
  // last.
  EXPECT_EQ(NextTabStop(window, Control::WelcomeLabel, false), Control::MainButton);
  EXPECT_EQ(NextTabStop(window, Control::Window, true), Control::FolderBox);
}

TEST(Tab, ProgressPageReachesTheLogAndNothingDisabled) {
  FakeWindow window;
  for (Control hidden : {Control::OpenCheckBox, Control::FolderBox}) {
    window.state(hidden).visible = false;
  }
  window.state(Control::BackButton).enabled = false;
  window.state(Control::MainButton).enabled = false;
  // The disabled Back and Main buttons are skipped, while the visible log counts as a stop.
  EXPECT_EQ(TabWalk(window, Control::ProgressBar, false, 3),
            (std::vector<Control>{Control::CancelButton, Control::LogList, Control::CancelButton}));
  window.state(Control::CancelButton).enabled = false;
  window.state(Control::LogList).visible = false;
  // With no stop left, NextTabStop returns nothing and Tab moves no focus.
  EXPECT_EQ(NextTabStop(window, Control::MainButton, false), std::nullopt);
  KeyboardState keys;
  EXPECT_FALSE(DecideKey(window, keys, Key::Tab, true, false, Control::Window).focus);
}

TEST(EnterAndEsc, ActOnKeyUpOnlyAfterTheirKeyDown) {
  FakeWindow window = WelcomePage();
  KeyboardState keys;
  // Key-down only moves focus to the button; the click waits for the key-up.
  KeyAction down = DecideKey(window, keys, Key::Enter, true, false, Control::FolderBox);
  EXPECT_EQ(down.focus, Control::MainButton);
  EXPECT_FALSE(down.click);
  EXPECT_EQ(DecideKey(window, keys, Key::Enter, false, false, Control::MainButton).click,
            Control::MainButton);
  // A second key-up without a key-down does nothing.
  EXPECT_FALSE(DecideKey(window, keys, Key::Enter, false, false, Control::MainButton).click);

  down = DecideKey(window, keys, Key::Escape, true, false, Control::OpenCheckBox);
  EXPECT_EQ(down.focus, Control::CancelButton);
  EXPECT_EQ(DecideKey(window, keys, Key::Escape, false, false, Control::CancelButton).click,
            Control::CancelButton);
}

TEST(EnterAndEsc, DoNothingWhenTheirButtonCannotAct) {
  // With focus on any of these controls, Enter does nothing in an otherwise unchanged window.
  for (Control blocking : {Control::CancelButton, Control::BackButton, Control::OpenCheckBox}) {
    FakeWindow window;
    KeyboardState keys;
    EXPECT_FALSE(DecideKey(window, keys, Key::Enter, true, false, blocking).focus);
    EXPECT_FALSE(DecideKey(window, keys, Key::Enter, false, false, blocking).click);
  }
  FakeWindow window;
  // A disabled MainButton and a hidden CancelButton leave neither key a button to act on.
  window.state(Control::MainButton).enabled = false;
  window.state(Control::CancelButton).visible = false;
  KeyboardState keys;
  for (Key key : {Key::Enter, Key::Escape}) {
    EXPECT_FALSE(DecideKey(window, keys, key, true, false, Control::LogList).focus);
    EXPECT_FALSE(DecideKey(window, keys, key, false, false, Control::LogList).click);
  }
}

TEST(EnterAndEsc, AButtonDisabledWhileTheKeyIsDownIsNotClicked) {
  FakeWindow window;
  KeyboardState keys;
  // The button is checked again on key-up, so disabling it between down and up drops the click.
  DecideKey(window, keys, Key::Escape, true, false, Control::MainButton);
  window.state(Control::CancelButton).enabled = false;
  EXPECT_FALSE(DecideKey(window, keys, Key::Escape, false, false, Control::CancelButton).click);
}

}  // namespace
}  // namespace uninstall
