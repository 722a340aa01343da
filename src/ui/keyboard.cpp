/*
 * Turns Enter, Esc and Tab into a focus change and a click on the wizard's controls. DecideKey
 * picks the target for each key. PressAndRelease keeps the down state in KeyboardState, so a click
 * needs both edges of the key in this window. NextTabStop walks kTabStops in a circle, skipping
 * hidden or disabled controls.
 */
#include "ui/keyboard.h"

#include <algorithm>
#include <array>

namespace uninstall {
namespace {

// Creation order of the controls that take the focus by Tab.
constexpr std::array<Control, 6> kTabStops = {
    Control::MainButton,   Control::CancelButton, Control::BackButton,
    Control::OpenCheckBox, Control::LogList,      Control::FolderBox,
};

bool IsReady(Window& window, ControlId control) {
  return window.IsVisible(control) && window.IsEnabled(control);
}

bool BlocksEnter(ControlId focused) {
  return focused == Control::CancelButton || focused == Control::BackButton ||
         focused == Control::OpenCheckBox;
}

// Focus on `target` when the key goes down, click it when the key comes up.
KeyAction PressAndRelease(bool ready, bool down, bool& wentDown, Control target) {
  // Readiness is checked at both edges: key up clicks only if the target was ready at key down and
  // still is, and every key up clears the flag.
  KeyAction action;
  if (down) {
    wentDown = ready;
    if (ready) action.focus = target;
  } else {
    if (wentDown && ready) action.click = target;
    wentDown = false;
  }
  return action;
}

}  // namespace

std::optional<Control> NextTabStop(Window& window, ControlId focused, bool backwards) {
  const int count = static_cast<int>(kTabStops.size());
  const auto found = std::find(kTabStops.begin(), kTabStops.end(), focused);
  // The start lies outside the list so that the first step lands on an end: forward, -1 becomes 0;
  // backward, (6 + 5) mod 6 gives 5, the last.
  int index = found == kTabStops.end() ? (backwards ? count : -1)
                                       : static_cast<int>(found - kTabStops.begin());
  // At most six tries. From a tab stop the sixth try is the focused control itself, which is
  // returned when it is the only one ready.
  for (int tried = 0; tried < count; ++tried) {
    index = (index + (backwards ? count - 1 : 1)) % count;
    if (IsReady(window, kTabStops[index])) return kTabStops[index];
  }
  return std::nullopt;
}

KeyAction DecideKey(Window& window, KeyboardState& state, Key key, bool down, bool shift,
                    ControlId focused) {
  switch (key) {
    case Key::Enter:
      return PressAndRelease(IsReady(window, Control::MainButton) && !BlocksEnter(focused), down,
                             state.enterDown, Control::MainButton);
    case Key::Escape:
      return PressAndRelease(IsReady(window, Control::CancelButton), down, state.escapeDown,
                             Control::CancelButton);
    case Key::Tab:
      if (down) return KeyAction{NextTabStop(window, focused, shift), std::nullopt};
      return KeyAction{};
  }
  return KeyAction{};
}

}  // namespace uninstall
