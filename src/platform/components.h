#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/top_level_windows.h"
#include "platform/window.h"

namespace uninstall {

class Drawing;

// Colour values as the script gives them: bit 31 clear, 0x00BBGGRR; bit 31 set, a system colour
// whose index is the rest.
constexpr int32_t SystemColorValue(int32_t index) {
  return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index));
}
constexpr bool IsSystemColorValue(int32_t value) { return value < 0; }
constexpr int32_t SystemColorIndex(int32_t value) { return value & 0x7FFFFFFF; }
constexpr int32_t kColorWindow = SystemColorValue(5);
constexpr int32_t kColorAppWorkspace = SystemColorValue(12);
constexpr int32_t kColorButtonFace = SystemColorValue(15);
constexpr int32_t kColorWhite = 0x00FFFFFF;

// The top-level window: client size, fixed frame without maximize box, the font every control
// copies, and the icon group of the program file.
struct FormDescription {
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  std::string fontFace;
  int32_t fontHeight = 0;
  std::string iconName;
  int32_t color = kColorButtonFace;
};

enum class ControlKind {
  Label,          // one line, clipped at its width
  WrappingLabel,  // breaks at word boundaries, clipped at its height
  PushButton,
  CheckBox,      // toggles on click
  Panel,         // plain child window filled with its colour
  SunkenPanel,   // plain child window with a sunken edge; 2 pixels high it is an etched rule
  ReadOnlyEdit,  // one line, sunken edge, text selectable but not changeable
  ReportList,    // report-mode list view without column header, one 430-pixel column
  ProgressBar,   // smooth, sunken edge
  PaintBox,      // painted by the paint event
};

enum class ButtonRole { None, Default, Cancel };

struct ControlDescription {
  ControlId control = kFormId;
  ControlKind kind = ControlKind::Label;
  ControlId parent = kFormId;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;      // check box only
  bool transparent = false;  // shows what lies beneath it in its parent
  bool bold = false;         // weight 700 instead of the form font's normal weight
  bool fitToText = false;    // size follows the text, as one line (check box: 24 more wide)
  bool alignBottom = false;  // stacked on the parent's bottom edge, full width, in creation order
  bool tabStop = false;
  ButtonRole role = ButtonRole::None;
  std::optional<int32_t> color;  // background; without it the parent's colour is copied
};

// The layer holds a window of a few dozen controls at most, in an array indexed by their ids.
constexpr ControlId kControlIdLimit = 32;

struct Extent {
  int32_t width = 0;
  int32_t height = 0;
};

enum class Key { Enter, Escape, Tab };

// What the component layer reports to the program. Handlers run on the window's thread, from
// inside whatever processes messages at that moment.
class ComponentEvents {
 public:
  virtual ~ComponentEvents() = default;
  // A push button or the check box was clicked (only ever for a visible, enabled control).
  virtual void OnClick(ControlId control) = 0;
  // A request to close the window; `accept` arrives true and the window closes only if it stays.
  virtual void OnCloseRequest(bool& accept) = 0;
  // A paint box needs painting; `drawing` paints its client area.
  virtual void OnPaint(ControlId control, Drawing& drawing) = 0;
  // Enter, Esc or Tab went down or up in the window; true when the program consumed it, so the
  // control with the focus never sees it.
  virtual bool OnKey(Key key, bool down, bool shift) = 0;
};

// The window as a component library offers it: the form and its controls built in code, their
// events, the focus and the message loop's steps, on top of the operations of `Window`.
class ComponentLayer : public virtual Window {
 public:
  // Creates the hidden top-level window.
  virtual void CreateForm(const FormDescription& form) = 0;
  // Creates one control; controls are created once, parents before their children. Ids run
  // from 1 to below kControlIdLimit: the layer keeps its record of the controls in an array
  // indexed by them.
  virtual void CreateControl(const ControlDescription& description) = 0;
  // Receives every event from now on; null stops them.
  virtual void AttachEvents(ComponentEvents* events) = 0;
  // Left = (screen width - window width) / 2, top likewise, halves rounded down, outer sizes.
  virtual void CentreOnScreen() = 0;
  virtual void SetBackground(ControlId control, int32_t color) = 0;
  virtual Extent SizeOf(ControlId control) = 0;
  // The control with the keyboard focus; kFormId when no control has it.
  virtual ControlId Focus() = 0;
  // Moves the focus; a hidden or disabled control does not take it.
  virtual void SetFocus(ControlId control) = 0;
  // Blocks until a message arrives (WaitMessage).
  virtual void WaitForMessage() = 0;
  // True once a WM_QUIT was taken from the queue.
  virtual bool LoopEnded() = 0;
  // Destroys the window and everything the layer made for it.
  virtual void DestroyForm() = 0;
  // The top-level window, so that closing another application never touches it.
  virtual WindowHandle FormHandle() = 0;
};

}  // namespace uninstall
