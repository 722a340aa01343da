#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// The window and its controls, in the order of the window record.
enum class Control : int {
  Window,
  BodyPanel,
  FolderBox,
  WelcomeLabel,
  FolderLabel,
  ProgressBar,
  LogList,
  HeaderPanel,
  HeaderShadowLine,
  HeaderHighlightLine,
  TitleLabel,
  SubtitleLabel,
  HeaderImage,
  CancelButton,
  BackButton,
  MainButton,
  FooterRule,
  FooterLabel,
  OpenCheckBox,
};
constexpr int kControlCount = static_cast<int>(Control::OpenCheckBox) + 1;

// The operations that the wizard's logic, the run and the log use on the window. The Win32 side
// acts on real child windows; the fake records every control's state.
class Window {
 public:
  virtual ~Window() = default;

  // Replaces the text (the window: its caption); a fitted control refits its size.
  virtual void SetText(Control control, const std::string& text) = 0;
  // The text that the control shows now.
  virtual std::string Text(Control control) = 0;
  // Shows or hides the control without moving the focus.
  virtual void SetVisible(Control control, bool visible) = 0;
  virtual bool IsVisible(Control control) = 0;
  // Visible, window brought to the foreground, focus offered to the control.
  virtual void Show(Control control) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual bool IsEnabled(Control control) = 0;
  // Moves the control and keeps its size.
  virtual void SetLeft(Control control, int32_t left) = 0;
  virtual void SetTop(Control control, int32_t top) = 0;

  // OpenCheckBox.
  virtual bool IsChecked() = 0;
  virtual void SetChecked(bool checked) = 0;

  // ProgressBar: range 0..maximum; the bar keeps the position within the range.
  virtual void SetProgressRange(int32_t maximum) = 0;
  virtual int32_t ProgressMaximum() = 0;
  virtual int32_t ProgressPosition() = 0;
  virtual void SetProgressPosition(int32_t position) = 0;

  // LogList: appends an item at the index equal to the item count; scrolls one page down
  // (WM_VSCROLL, SB_PAGEDOWN).
  virtual void AppendLogItem(const std::string& text) = 0;
  virtual void ScrollLogPageDown() = 0;
  // The log list and the progress bar may hold their painting while lines and steps arrive and
  // let it go on a timer, which cannot fire while the run sleeps or waits inside a call. Before
  // it does, this puts every line appended so far (scrolled as the page-downs so far say) and
  // the bar's position on screen, painted, without processing any message.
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
