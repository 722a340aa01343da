#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A control of the window, numbered by the program that describes the window; the window itself
// is kFormId. The same number is the control's place in the window record.
using ControlId = int;
constexpr ControlId kFormId = 0;

// The operations that the wizard's logic, the run and the log use on the window. The Win32 side
// acts on real child windows; the fake records every control's state.
class Window {
 public:
  virtual ~Window() = default;

  // Replaces the text (the window: its caption); a fitted control refits its size.
  virtual void SetText(ControlId control, const std::string& text) = 0;
  // The text that the control shows now.
  virtual std::string Text(ControlId control) = 0;
  // Shows or hides the control without moving the focus.
  virtual void SetVisible(ControlId control, bool visible) = 0;
  virtual bool IsVisible(ControlId control) = 0;
  // Visible, window brought to the foreground, focus offered to the control.
  virtual void Show(ControlId control) = 0;
  virtual void SetEnabled(ControlId control, bool enabled) = 0;
  virtual bool IsEnabled(ControlId control) = 0;
  // Moves the control and keeps its size.
  virtual void SetLeft(ControlId control, int32_t left) = 0;
  virtual void SetTop(ControlId control, int32_t top) = 0;

  // A check box.
  virtual bool IsChecked(ControlId box) = 0;
  virtual void SetChecked(ControlId box, bool checked) = 0;

  // A progress bar: range 0..maximum; the bar keeps the position within the range.
  virtual void SetProgressRange(ControlId bar, int32_t maximum) = 0;
  virtual int32_t ProgressMaximum(ControlId bar) = 0;
  virtual int32_t ProgressPosition(ControlId bar) = 0;
  virtual void SetProgressPosition(ControlId bar, int32_t position) = 0;

  // A log list: appends an item at the index equal to the item count; scrolls one page down
  // (WM_VSCROLL, SB_PAGEDOWN).
  virtual void AppendLogItem(ControlId list, const std::string& text) = 0;
  virtual void ScrollLogPageDown(ControlId list) = 0;
  // Log lists and progress bars may hold their painting while lines and steps arrive and let it
  // go on a timer, which cannot fire while the run sleeps or waits inside a call. Before it
  // does, this puts every line appended so far (scrolled as the page-downs so far say) and every
  // bar's position on screen, painted, without processing any message.
  virtual void ShowProgressNow() = 0;

  // Queues a close request, handled when messages are next processed.
  virtual void PostCloseRequest() = 0;
  // Takes and dispatches every waiting message; never waits. A WM_QUIT taken marks the loop ended.
  virtual void ProcessPendingMessages() = 0;
  // A modal Yes/No box with the warning icon, owned by the window: true only for Yes.
  // A box that cannot be shown counts as No.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

}  // namespace uninstall
