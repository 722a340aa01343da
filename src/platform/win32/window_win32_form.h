/*
 * Declares Win32Window, the component layer on real windows. It keeps a Record for each control
 * id, holding the description, window and background colour, plus created_ in creation order;
 * every other file finds controls through Hwnd, DescriptionOf and IsKind. Procedure is the one
 * window procedure of the wizard class. It finds the object stored at creation and hands messages
 * to OnMessage, which passes form messages to OnFormMessage. ToColorRef turns the layer's colour
 * values into COLORREF for GDI calls.
 */
#pragma once
// The component layer on real windows, shared by the files that make it: creating the form and
// its controls, the operations on them, routing messages and keys, and painting.
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/components.h"

namespace uninstall {

// A system colour value is looked up on each call, so it follows the current system colours. Any
// other value is used as COLORREF bits unchanged.
inline COLORREF ToColorRef(int32_t value) {
  return IsSystemColorValue(value) ? GetSysColor(SystemColorIndex(value))
                                   : static_cast<COLORREF>(value);
}

class Win32Window final : public ComponentLayer {
 public:
  ~Win32Window() override { DestroyForm(); }

  void SetText(ControlId control, const std::string& text) override;
  std::string Text(ControlId control) override;
  void SetVisible(ControlId control, bool visible) override;
  bool IsVisible(ControlId control) override;
  void Show(ControlId control) override;
  void SetEnabled(ControlId control, bool enabled) override;
  bool IsEnabled(ControlId control) override { return IsWindowEnabled(Hwnd(control)) != FALSE; }
  void SetLeft(ControlId control, int32_t left) override;
  void SetTop(ControlId control, int32_t top) override;
  bool IsChecked(ControlId box) override;
  void SetChecked(ControlId box, bool checked) override;
  void SetProgressRange(ControlId bar, int32_t maximum) override;
  int32_t ProgressMaximum(ControlId bar) override;
  int32_t ProgressPosition(ControlId bar) override;
  void SetProgressPosition(ControlId bar, int32_t position) override;
  void AppendLogItem(ControlId list, const std::string& text) override;
  void ScrollLogPageDown(ControlId list) override;
  void ShowProgressNow() override;
  // Posted, not sent. The message loop delivers it later to OnFormMessage, which asks the program
  // and, if it accepts, ends the loop.
  void PostCloseRequest() override { PostMessageA(form_, WM_CLOSE, 0, 0); }
  void ProcessPendingMessages() override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

  void CreateForm(const FormDescription& form) override;
  void CreateControl(const ControlDescription& description) override;
  void AttachEvents(ComponentEvents* events) override { events_ = events; }
  void CentreOnScreen() override;
  void SetBackground(ControlId control, int32_t color) override;
  Extent SizeOf(ControlId control) override;
  ControlId Focus() override;
  void SetFocus(ControlId control) override;
  void WaitForMessage() override { WaitMessage(); }
  // Set by ProcessPendingMessages once it removes WM_QUIT.
  bool LoopEnded() override { return loopEnded_; }
  void DestroyForm() override;
  WindowHandle FormHandle() override { return reinterpret_cast<WindowHandle>(form_); }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Record {
    ControlDescription description;
    HWND hwnd = nullptr;
    // The colour of a record that was never given one, for example a parent not yet created.
    int32_t color = kColorButtonFace;
  };

  // No range check: the id must be below kControlIdLimit. An id with no created window gives a
  // null handle.
  HWND Hwnd(ControlId control) const { return records_[control].hwnd; }
  const ControlDescription& DescriptionOf(ControlId control) const {
    return records_[control].description;
  }
  bool IsKind(ControlId control, ControlKind kind) const {
    return DescriptionOf(control).kind == kind;
  }
  std::optional<ControlId> ControlOf(HWND hwnd) const;
  HFONT FontOf(ControlId control) const { return DescriptionOf(control).bold ? boldFont_ : font_; }
  HBRUSH Brush(int32_t color);
  RECT RectInParent(ControlId control) const;
  void PlaceAtBottom(ControlDescription& description) const;
  void SetupControl(const ControlDescription& description);
  void Fit(ControlId control);
  void SetClientSize(int width, int height);
  void KeepFocusInForm();
  void FocusFirstTabStop();
  bool HandleKey(const MSG& message);

  bool OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT OnControlColor(HWND child, HDC dc);
  void OnClick(HWND button);
  void OnActivate(WPARAM wParam);
  void PaintBoxPaint(HWND hwnd, ControlId control);
  void PaintContent(ControlId control, HDC dc);
  void PaintBeneath(ControlId control, HDC dc);

  HWND form_ = nullptr;
  // Fixed size, so a control's record never moves. Unused ids keep default records.
  std::array<Record, kControlIdLimit> records_{};  // indexed by id, the form at kFormId
  std::vector<ControlId> created_;                 // controls in creation order
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  struct ColorBrush {
    int32_t color;
    HBRUSH brush;
  };
  std::vector<ColorBrush> brushes_;  // brushes of RGB colours (a few); system ones are shared
  ComponentEvents* events_ = nullptr;
  // Stays zero until SetClientSize. WM_GETMINMAXINFO leaves sizing to the system while the width
  // is not positive.
  SIZE fixedSize_ = {0, 0};
  // The control that had the focus when the form was deactivated, restored by OnActivate.
  ControlId savedFocus_ = kFormId;
  bool loopEnded_ = false;
};

}  // namespace uninstall
