#pragma once
#include <optional>

#include "platform/components.h"
#include "ui/wizard_controls.h"

namespace uninstall {

// Enter and Esc act when they come up, and only when they also went down in the window: the
// key-up of an Enter that answered the cancel question in its own box must not start the run.
struct KeyboardState {
  bool enterDown = false;
  bool escapeDown = false;
};

// What a key does: the control that takes the focus, then the control that is clicked.
struct KeyAction {
  std::optional<Control> focus;
  std::optional<Control> click;
};

// The wizard's keys, for the control that has the focus now:
// - Enter goes to MainButton when it is visible and enabled, unless the focus is on another
//   push button or the check box; the focus moves on key down, the click comes on key up.
// - Esc likewise goes to CancelButton whenever it is visible and enabled.
// - Tab and Shift+Tab move among the visible, enabled tab stops, wrapping (on key down).
KeyAction DecideKey(Window& window, KeyboardState& state, Key key, bool down, bool shift,
                    ControlId focused);

// The tab stop after (or before) `focused` that is visible and enabled, wrapping; from a control
// that is no tab stop, the first (or last) one. Nothing when no tab stop can take the focus.
std::optional<Control> NextTabStop(Window& window, ControlId focused, bool backwards);

}  // namespace uninstall
