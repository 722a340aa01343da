/*
 * Builds the wizard's window from descriptions and runs it on Win32. CreateForm must come first:
 * it registers the class, makes the two fonts and creates a form of fixed outer size.
 * CreateControl then makes each child under a parent that already exists, stores it in records_ by
 * its id and adds it to created_ in order, which FocusFirstTabStop, ShowProgressNow and
 * PaintBeneath follow. The form and its panels share Procedure, which finds the object through the
 * pointer kept in the window's user data and hands clicks, keys, close requests and painting to
 * the attached ComponentEvents.
 */
#include "platform/win32/window_win32.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/drawing_win32.h"
#include "platform/win32/log_list_win32.h"
#include "platform/win32/progress_bar_win32.h"

namespace uninstall {
namespace {

// Room for the check box's own square, added by Fit to the measured text width.
constexpr int32_t kCheckMarkWidth = 24;
// Width in pixels of the single column of a report list.
constexpr int kLogColumnWidth = 430;

// A value that IsSystemColorValue accepts is looked up through GetSysColor at each call, so it
// follows the current theme. Any other value is used as a COLORREF as it stands.
COLORREF ToColorRef(int32_t value) {
  return IsSystemColorValue(value) ? GetSysColor(SystemColorIndex(value))
                                   : static_cast<COLORREF>(value);
}

// Half of a difference, rounded down also when the window is larger than the screen.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// Window class and styles of one control kind, before ChildStyle adds the common child styles.
struct WindowKind {
  const char* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(const ControlDescription& description) {
  switch (description.kind) {
    case ControlKind::Label:
      return {"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::WrappingLabel:
      return {"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::PushButton:
      return {"BUTTON",
              description.role == ButtonRole::Default ? DWORD{BS_DEFPUSHBUTTON} : BS_PUSHBUTTON, 0};
    case ControlKind::CheckBox:
      return {"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::Panel:
    case ControlKind::PaintBox:
      // Panels and paint boxes use the wizard's own class, so their messages reach Procedure and
      // they can carry children of their own.
      return {kWizardWindowClass, WS_CLIPCHILDREN, 0};
    case ControlKind::SunkenPanel:
      return {kWizardWindowClass, WS_CLIPCHILDREN, WS_EX_STATICEDGE};
    case ControlKind::ReadOnlyEdit:
      return {"EDIT", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::ReportList:
      return {WC_LISTVIEWA, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, WS_EX_CLIENTEDGE};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSA, PBS_SMOOTH, WS_EX_CLIENTEDGE};
  }
  // Reached only by a value outside the enumeration: a plain static.
  return {"STATIC", 0, 0};
}

DWORD ChildStyle(const ControlDescription& description) {
  // WS_CLIPSIBLINGS keeps a control from painting over siblings that overlap it.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | KindOf(description).style;
  if (description.visible) style |= WS_VISIBLE;
  if (!description.enabled) style |= WS_DISABLED;
  if (description.tabStop) style |= WS_TABSTOP;
  return style;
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
  bool LoopEnded() override { return loopEnded_; }
  void DestroyForm() override;
  WindowHandle FormHandle() override { return reinterpret_cast<WindowHandle>(form_); }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // What the window knows about one control: its description as placed, its window, and the colour
  // its background is painted with.
  struct Record {
    ControlDescription description;
    HWND hwnd = nullptr;
    int32_t color = kColorButtonFace;
  };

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
  // Outer size of the form after SetClientSize. It stays zero until then, which leaves
  // WM_GETMINMAXINFO to the system.
  SIZE fixedSize_ = {0, 0};
  // The control that had the focus when the form was last deactivated; OnActivate restores it.
  ControlId savedFocus_ = kFormId;
  // Set once WM_QUIT is taken from the queue; nothing here clears it again.
  bool loopEnded_ = false;
};

// Registers the class once per process; a failed registration leaves the flag clear, so the next
// call tries again. The class has no background brush: WM_ERASEBKGND paints with each record's
// colour instead.
void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  INITCOMMONCONTROLSEX controls = {
      sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Win32Window::Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWizardWindowClass;
  registered = RegisterClassExA(&windowClass) != 0;
}

HFONT MakeFont(const FormDescription& form, int weight) {
  return CreateFontA(form.fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, form.fontFace.c_str());
}

void SetIcon(HWND window, const std::string& name) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
  for (const auto& [which, metric] : sizes) {
    const int size = GetSystemMetrics(metric);
    // LR_SHARED lets the system own the icons, so they are never destroyed here. A missing
    // resource leaves that size without an icon.
    HANDLE icon = LoadImageA(instance, name.c_str(), IMAGE_ICON, size, size, LR_SHARED);
    if (icon) SendMessageA(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

// ---- Creation ----

void Win32Window::CreateForm(const FormDescription& form) {
  RegisterWindowClass();
  // The fonts are made once for the form and deleted only by DestroyForm.
  font_ = MakeFont(form, FW_NORMAL);
  boldFont_ = MakeFont(form, FW_BOLD);
  records_[kFormId].color = form.color;
  const DWORD style =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
  RECT outer = {0, 0, form.clientWidth, form.clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  // While CreateWindowExA runs, form_ and records_[kFormId].hwnd are still null. Messages sent
  // during creation therefore find neither the form nor a control and go to DefWindowProcA.
  form_ = CreateWindowExA(0, kWizardWindowClass, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                          outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
  records_[kFormId].hwnd = form_;
  // AdjustWindowRectEx only estimates the frame: SetClientSize measures it and also fixes the size
  // the user cannot change.
  SetClientSize(form.clientWidth, form.clientHeight);
  SendMessageA(form_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SetIcon(form_, form.iconName);
}

// The frame may differ from what AdjustWindowRectEx expects (menus, themes): measure and
// correct, then freeze the outer size.
void Win32Window::SetClientSize(int width, int height) {
  RECT client = {}, outer = {};
  GetClientRect(form_, &client);
  GetWindowRect(form_, &outer);
  // Example: for a request of 500 x 360, a client of 496 x 340 inside an outer 512 x 379 gives 512
  // + 500 - 496 = 516 wide and 379 + 360 - 340 = 399 high.
  const int outerWidth = (outer.right - outer.left) + width - client.right;
  const int outerHeight = (outer.bottom - outer.top) + height - client.bottom;
  SetWindowPos(form_, nullptr, 0, 0, outerWidth, outerHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(form_, &outer);
  // Read back after the move, so the frozen size is what the system really applied.
  fixedSize_ = {outer.right - outer.left, outer.bottom - outer.top};
}

// Stacks bottom-aligned controls upwards in creation order, each as wide as its parent's client
// area, using the described heights rather than current sizes. Example: a client 400 high with
// earlier bottom-aligned siblings of 40 and 30 leaves 330, so a new control 50 high gets top 280.
void Win32Window::PlaceAtBottom(ControlDescription& description) const {
  RECT parent = {};
  GetClientRect(Hwnd(description.parent), &parent);
  int bottom = parent.bottom;
  for (ControlId earlier : created_) {
    const ControlDescription& sibling = DescriptionOf(earlier);
    if (sibling.parent == description.parent && sibling.alignBottom) bottom -= sibling.height;
  }
  description.left = 0;
  description.top = bottom - description.height;
  description.width = parent.right;
}

void Win32Window::CreateControl(const ControlDescription& requested) {
  ControlDescription description = requested;
  // The placing is done on a copy, and the placed copy is what gets recorded, so later calls to
  // PlaceAtBottom count this control's height.
  if (description.alignBottom) PlaceAtBottom(description);
  Record& record = records_[description.control];
  record.description = description;
  // A control without a colour of its own takes its parent's colour as it is now. A later
  // SetBackground on the parent does not reach it.
  record.color = description.color ? *description.color : records_[description.parent].color;
  const WindowKind kind = KindOf(description);
  // The parent's window must already exist, as it is read from records_. The window's child id is
  // ControlWindowId of the control.
  record.hwnd = CreateWindowExA(
      kind.exStyle, kind.className, "", ChildStyle(description), description.left, description.top,
      description.width, description.height, Hwnd(description.parent),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlWindowId(description.control))),
      GetModuleHandleA(nullptr), this);
  // Recorded before SetupControl and Fit, which look the control up by id.
  created_.push_back(description.control);
  SendMessageA(record.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(description.control)),
               FALSE);
  SetupControl(description);
  // At creation the text is empty, so a fitted control starts at 0 x 0 (a check box at 24 x 0)
  // until SetText fits it again.
  if (description.fitToText) Fit(description.control);
}

void Win32Window::SetupControl(const ControlDescription& description) {
  HWND hwnd = Hwnd(description.control);
  if (description.kind == ControlKind::CheckBox) {
    SendMessageA(hwnd, BM_SETCHECK, description.checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (description.kind == ControlKind::ReportList) {
    // A report view without header still needs one column to show its items.
    char title[] = "";
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = kLogColumnWidth;
    column.pszText = title;
    SendMessageA(hwnd, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // The list paints its own background, so its colours are set through its messages, using the
    // colour CreateControl chose.
    SetBackground(description.control, records_[description.control].color);
    CoalesceListPainting(hwnd);
  }
  if (description.kind == ControlKind::ProgressBar) PaceProgressBar(hwnd);
}

// Width and height become the extent of the text as one line in the control's own font.
void Win32Window::Fit(ControlId control) {
  HWND hwnd = Hwnd(control);
  const std::string text = Text(control);
  SIZE size = {0, 0};
  if (!text.empty()) {
    HDC dc = GetDC(hwnd);
    // GetDC gives a DC with the default font, so the control's font is selected for measuring and
    // the old one put back before the DC is released.
    HGDIOBJ previous = SelectObject(dc, FontOf(control));
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
  }
  if (IsKind(control, ControlKind::CheckBox)) size.cx += kCheckMarkWidth;
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::CentreOnScreen() {
  RECT outer = {};
  GetWindowRect(form_, &outer);
  // Centres on the primary screen. Example: an outer width of 1100 on a 1024 screen gives
  // FloorHalf(-76) = -38, and on a 1280 screen it gives 90.
  const int left = FloorHalf(GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left));
  const int top = FloorHalf(GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top));
  SetWindowPos(form_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::DestroyForm() {
  // events_ is cleared first so that messages sent while the windows are destroyed reach no
  // program code.
  events_ = nullptr;
  // Destroying the form destroys its children too, so only the handles are cleared here;
  // descriptions and colours stay in records_.
  if (form_) DestroyWindow(form_);
  form_ = nullptr;
  for (Record& record : records_) record.hwnd = nullptr;
  created_.clear();
  // The fonts go only after the windows that used them.
  for (HFONT* font : {&font_, &boldFont_}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
  // System colour brushes are never in brushes_, as they belong to the system.
  for (const auto& [color, brush] : brushes_) DeleteObject(brush);
  brushes_.clear();
}

// ---- Operations on the controls ----

std::optional<ControlId> Win32Window::ControlOf(HWND hwnd) const {
  // Records without a window hold null, so a null handle must not be searched for. The form's own
  // handle maps to kFormId.
  if (!hwnd) return std::nullopt;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].hwnd == hwnd) return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

HBRUSH Win32Window::Brush(int32_t color) {
  // RGB brushes are cached by value. A failed CreateSolidBrush returns null and is not cached, so
  // the next call tries again.
  if (IsSystemColorValue(color)) return GetSysColorBrush(SystemColorIndex(color));
  for (const ColorBrush& known : brushes_)
    if (known.color == color) return known.brush;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  if (brush) brushes_.push_back({color, brush});
  return brush;
}

RECT Win32Window::RectInParent(ControlId control) const {
  HWND hwnd = Hwnd(control);
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  // The form's rectangle stays in screen coordinates, which SetWindowPos takes for a top-level
  // window. A control's rectangle is mapped into its parent's client area as two points, its
  // corners.
  if (control != kFormId) {
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

void Win32Window::SetText(ControlId control, const std::string& text) {
  SetWindowTextA(Hwnd(control), text.c_str());
  // The form's caption is never fitted.
  if (DescriptionOf(control).fitToText && control != kFormId) Fit(control);
}

std::string Win32Window::Text(ControlId control) {
  HWND hwnd = Hwnd(control);
  // The length can be larger than what is copied, so the text is cut to the count GetWindowTextA
  // returns; the extra byte is for the terminator.
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(hwnd, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

// The control's own visibility, whether or not its parents are shown.
bool Win32Window::IsVisible(ControlId control) {
  if (IsKind(control, ControlKind::ReportList)) SettleListPainting(Hwnd(control));
  return (GetWindowLongA(Hwnd(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Window::SetVisible(ControlId control, bool visible) {
  // Held painting would otherwise bring back the visibility it was held with.
  if (IsKind(control, ControlKind::ReportList)) SettleListPainting(Hwnd(control));
  ShowWindow(Hwnd(control), visible ? SW_SHOW : SW_HIDE);
  // Hiding the focused control would otherwise leave the form without keyboard input.
  if (!visible) KeepFocusInForm();
}

void Win32Window::Show(ControlId control) {
  // The form comes to the front; if nothing inside it has the focus, the first usable tab stop
  // gets it. UpdateWindow then paints at once instead of waiting for WM_PAINT.
  if (control == kFormId) {
    ShowWindow(form_, SW_SHOWNORMAL);
    SetForegroundWindow(form_);
    if (Focus() == kFormId) FocusFirstTabStop();
    UpdateWindow(form_);
    return;
  }
  ShowWindow(Hwnd(control), SW_SHOW);
  SetForegroundWindow(form_);
  // Showing a control also brings the form forward and, when the control is enabled, gives it the
  // focus.
  if (IsEnabled(control)) ::SetFocus(Hwnd(control));
}

void Win32Window::SetEnabled(ControlId control, bool enabled) {
  EnableWindow(Hwnd(control), enabled ? TRUE : FALSE);
  if (!enabled) KeepFocusInForm();
}

// A control that is hidden or disabled loses the focus, and the system may leave none: keys
// then arrive as system keys or nowhere. The form keeps it so that Esc still reaches the window.
void Win32Window::KeepFocusInForm() {
  // Works only while the form is the active window: the focus of another window is left alone.
  if (!form_ || GetActiveWindow() != form_) return;
  HWND focus = GetFocus();
  if (!focus || (focus != form_ && !IsChild(form_, focus))) ::SetFocus(form_);
}

void Win32Window::SetLeft(ControlId control, int32_t left) {
  // The other coordinate and the size stay as they are, read from the current place.
  const RECT rect = RectInParent(control);
  SetWindowPos(Hwnd(control), nullptr, left, rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetTop(ControlId control, int32_t top) {
  const RECT rect = RectInParent(control);
  SetWindowPos(Hwnd(control), nullptr, rect.left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Window::IsChecked(ControlId box) {
  // An indeterminate state reads as unchecked.
  return SendMessageA(Hwnd(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Window::SetChecked(ControlId box, bool checked) {
  SendMessageA(Hwnd(box), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32Window::SetProgressRange(ControlId bar, int32_t maximum) {
  // The minimum is always 0.
  SendMessageA(Hwnd(bar), PBM_SETRANGE32, 0, maximum);
}

int32_t Win32Window::ProgressMaximum(ControlId bar) {
  // PBM_GETRANGE with wParam FALSE returns the upper limit.
  return static_cast<int32_t>(SendMessageA(Hwnd(bar), PBM_GETRANGE, FALSE, 0));
}

int32_t Win32Window::ProgressPosition(ControlId bar) {
  return static_cast<int32_t>(SendMessageA(Hwnd(bar), PBM_GETPOS, 0, 0));
}

void Win32Window::SetProgressPosition(ControlId bar, int32_t position) {
  SendMessageA(Hwnd(bar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void Win32Window::AppendLogItem(ControlId control, const std::string& text) {
  HWND list = Hwnd(control);
  std::string copy = text;  // the item takes a writable pointer
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  // The new item's index equals the count, which appends it at the end.
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = &copy[0];
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void Win32Window::ScrollLogPageDown(ControlId list) {
  // Scrolls one page, the same as a click on the scroll bar below its thumb.
  SendMessageA(Hwnd(list), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
}

// Painted here, not by a message: the caller is about to sleep or block, and pumping could run
// a close request in the middle of its step.
void Win32Window::ShowProgressNow() {
  // Only report lists and progress bars are settled and repainted. RDW_UPDATENOW paints whatever
  // is invalid at once, inside this call.
  for (ControlId control : created_) {
    HWND hwnd = Hwnd(control);
    if (IsKind(control, ControlKind::ReportList)) {
      SettleListPainting(hwnd);
    } else if (IsKind(control, ControlKind::ProgressBar)) {
      SettleProgressBar(hwnd);
    } else {
      continue;
    }
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

bool Win32Window::AskYesNo(const std::string& text, const std::string& caption) {
  // MessageBoxA runs its own message loop with the form as owner, so other messages of this thread
  // are dispatched before it returns. Only Yes gives true.
  return MessageBoxA(form_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

void Win32Window::SetBackground(ControlId control, int32_t color) {
  HWND hwnd = Hwnd(control);
  // Other kinds are repainted from the record's colour through WM_ERASEBKGND and WM_CTLCOLOR*. A
  // report list paints its own background and text background, so it is told directly.
  records_[control].color = color;
  if (IsKind(control, ControlKind::ReportList)) {
    SendMessageA(hwnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
    SendMessageA(hwnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

Extent Win32Window::SizeOf(ControlId control) {
  RECT rect = {};
  GetWindowRect(Hwnd(control), &rect);
  // The outer size, frame included.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

ControlId Win32Window::Focus() {
  // Walks up from the focused window to the first recorded one, so a window inside a control
  // counts as that control. No focus, focus on the form itself or focus outside the form all give
  // kFormId.
  for (HWND focus = GetFocus(); focus && focus != form_; focus = GetParent(focus)) {
    if (const std::optional<ControlId> control = ControlOf(focus)) return *control;
  }
  return kFormId;
}

void Win32Window::SetFocus(ControlId control) {
  // Both checks use the control's own state, so a control under a hidden parent can still pass
  // them.
  if (IsVisible(control) && IsEnabled(control)) ::SetFocus(Hwnd(control));
}

void Win32Window::FocusFirstTabStop() {
  // The first tab stop in creation order that is visible and enabled gets the focus. If none
  // qualifies, the focus stays where it was.
  for (ControlId control : created_) {
    if (DescriptionOf(control).tabStop && IsVisible(control) && IsEnabled(control)) {
      ::SetFocus(Hwnd(control));
      return;
    }
  }
}

// ---- Messages ----

void Win32Window::ProcessPendingMessages() {
  MSG message;
  // Takes every waiting message without blocking. WM_QUIT only sets the flag and the draining goes
  // on, so the caller sees LoopEnded after this returns.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      loopEnded_ = true;
      continue;
    }
    // Keys are offered before TranslateMessage, so a key the program takes produces no character
    // message.
    if (HandleKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Enter, Esc and Tab, down and up, anywhere in the form, go to the program before the control
// with the focus sees them. Keys with Alt held stay system keys (Alt+F4, Alt+Tab).
bool Win32Window::HandleKey(const MSG& message) {
  const UINT type = message.message;
  if (type != WM_KEYDOWN && type != WM_KEYUP && type != WM_SYSKEYDOWN && type != WM_SYSKEYUP) {
    return false;
  }
  // Bit 29 of lParam is set while Alt is held. A system key without Alt arrives when no window has
  // the focus, and it is still handled.
  if ((type == WM_SYSKEYDOWN || type == WM_SYSKEYUP) && (message.lParam & (1 << 29))) return false;
  // Only keys for the form or its descendants are handled, and only with events attached; all
  // others go on as usual.
  if (!events_ || !form_ || (message.hwnd != form_ && !IsChild(form_, message.hwnd))) return false;
  Key key;
  switch (message.wParam) {
    case VK_RETURN:
      key = Key::Enter;
      break;
    case VK_ESCAPE:
      key = Key::Escape;
      break;
    case VK_TAB:
      key = Key::Tab;
      break;
    default:
      return false;
  }
  const bool down = type == WM_KEYDOWN || type == WM_SYSKEYDOWN;
  // GetKeyState gives Shift as it was when this message was queued. OnKey's answer decides whether
  // the control with the focus sees the key.
  return events_->OnKey(key, down, GetKeyState(VK_SHIFT) < 0);
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the this pointer given to CreateWindowExA; messages that come before it
  // find no object and go to DefWindowProcA. Only the form and controls of kWizardWindowClass
  // reach this procedure, since the standard controls keep their own.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (self && self->OnMessage(hwnd, message, wParam, lParam, result)) return result;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Win32Window::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
  // The form's own messages are tried first; anything it leaves falls through to the handling
  // shared with panels and paint boxes.
  if (hwnd == form_ && OnFormMessage(message, wParam, lParam, result)) return true;
  const std::optional<ControlId> control = ControlOf(hwnd);
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // These are sent to the parent with the child in lParam. A zero result leaves the colours to
      // the default procedure.
      result = OnControlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
      return result != 0;
    case WM_COMMAND:
      // Only BN_CLICKED from a child is handled: menus and accelerators send a zero lParam.
      if (HIWORD(wParam) != BN_CLICKED || !lParam) return false;
      OnClick(reinterpret_cast<HWND>(lParam));
      return true;
    case WM_ERASEBKGND:
      if (!control) return false;
      // The form and panels fill their client area with the record's colour. A paint box skips
      // erasing, as its WM_PAINT covers the whole area. Returning 1 tells the system the
      // background is done.
      if (!IsKind(*control, ControlKind::PaintBox)) {
        RECT client = {};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, Brush(records_[*control].color));
      }
      result = 1;
      return true;
    case WM_PAINT:
      // The form and panels leave WM_PAINT to DefWindowProcA; their look comes from erasing and
      // from their children.
      if (!control || !IsKind(*control, ControlKind::PaintBox)) return false;
      PaintBoxPaint(hwnd, *control);
      return true;
    case WM_PRINTCLIENT:  // a picture of the paint box, for PrintWindow and screen readers
      if (!control || !IsKind(*control, ControlKind::PaintBox)) return false;
      PaintContent(*control, reinterpret_cast<HDC>(wParam));
      return true;
    default:
      return false;
  }
}

bool Win32Window::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE: {
      // Never destroyed from here: a close the program accepts ends the message loop.
      bool accept = true;
      // OnCloseRequest may set accept to false to keep the form open. An accepted close posts
      // WM_QUIT, which ProcessPendingMessages turns into LoopEnded.
      if (events_) events_->OnCloseRequest(accept);
      if (accept) PostQuitMessage(0);
      return true;
    }
    case WM_GETMINMAXINFO:
      // Before SetClientSize has run, the system's limits stand. After it, the minimum and maximum
      // both equal the frozen size, so dragging cannot resize the form.
      if (fixedSize_.cx <= 0) return false;
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {fixedSize_.cx, fixedSize_.cy};
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {fixedSize_.cx, fixedSize_.cy};
      return true;
    case WM_NCHITTEST:
      result = DefWindowProcA(form_, message, wParam, lParam);
      // The sizing edges and the size grip are reported as plain border, so the pointer never
      // shows a sizing cursor, even with WS_THICKFRAME.
      if ((result >= HTLEFT && result <= HTBOTTOMRIGHT) || result == HTSIZE) result = HTBORDER;
      return true;
    case WM_ACTIVATE:
      // Handled here instead of by DefWindowProcA, so the system does not set the focus itself on
      // activation.
      OnActivate(wParam);
      return true;
    default:
      return false;
  }
}

// Like a dialog, the form gives the focus back to the control that had it when it is activated
// again (after the message box, or after another program was in front).
void Win32Window::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // Saved on deactivation: kFormId when no control had the focus.
    savedFocus_ = Focus();
    return;
  }
  // The high word is nonzero while the form is minimized; the focus is left alone until it is
  // restored.
  if (HIWORD(wParam)) return;  // minimized
  // The saved control must still be visible and enabled. Otherwise the form takes the focus, and
  // the first usable tab stop, if there is one, takes it over.
  if (savedFocus_ != kFormId && IsVisible(savedFocus_) && IsEnabled(savedFocus_)) {
    ::SetFocus(Hwnd(savedFocus_));
  } else {
    ::SetFocus(form_);
    FocusFirstTabStop();
  }
}

void Win32Window::OnClick(HWND button) {
  const std::optional<ControlId> control = ControlOf(button);
  // Only a control the user could click: a click posted to a disabled button is ignored.
  if (!control || !events_ || !IsWindowEnabled(button) || !IsVisible(*control)) return;
  const ControlKind kind = DescriptionOf(*control).kind;
  // Only push buttons and check boxes reach the program. An auto check box has already toggled
  // when BN_CLICKED arrives, so IsChecked shows the new value.
  if (kind == ControlKind::PushButton || kind == ControlKind::CheckBox) events_->OnClick(*control);
}

LRESULT Win32Window::OnControlColor(HWND child, HDC dc) {
  // A child that is not in records_ gets 0, which leaves its colours to the default.
  const std::optional<ControlId> control = ControlOf(child);
  if (!control) return 0;
  const Record& record = records_[*control];
  // A transparent control gets what lies beneath it painted into its DC, then a hollow brush and a
  // transparent text background, so only its text is drawn over that.
  if (record.description.transparent) {
    PaintBeneath(*control, dc);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  // Otherwise the text background and the brush for the rest both come from the record's colour.
  SetBkColor(dc, ToColorRef(record.color));
  return reinterpret_cast<LRESULT>(Brush(record.color));
}

// ---- Painting ----

// Painted into a buffer first, so that the gradient and the bitmap never flicker.
void Win32Window::PaintBoxPaint(HWND hwnd, ControlId control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client = {};
  GetClientRect(hwnd, &client);
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, client.right, client.bottom);
  // If the buffer cannot be made, the content is painted straight to the screen. The old bitmap is
  // selected back before the delete, since a bitmap still selected into a DC cannot be deleted.
  if (buffer && picture) {
    HGDIOBJ previous = SelectObject(buffer, picture);
    PaintContent(control, buffer);
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, previous);
  } else {
    PaintContent(control, dc);
  }
  if (picture) DeleteObject(picture);
  if (buffer) DeleteDC(buffer);
  EndPaint(hwnd, &paint);
}

// A paint box is transparent over its parent's colour; the paint event draws on top.
void Win32Window::PaintContent(ControlId control, HDC dc) {
  RECT client = {};
  GetClientRect(Hwnd(control), &client);
  // The paint event draws on the parent's colour, not on the paint box's own.
  FillRect(dc, &client, Brush(records_[DescriptionOf(control).parent].color));
  // Without attached events only the ground is painted.
  if (!events_) return;
  const std::unique_ptr<Drawing> drawing = CreateWin32Drawing(dc);
  events_->OnPaint(control, *drawing);
}

// What a transparent label shows through: its parent's colour and the panels and paint boxes
// beneath it (created after it), the lowest first, each clipped to its own area.
void Win32Window::PaintBeneath(ControlId control, HDC dc) {
  const ControlDescription& label = DescriptionOf(control);
  RECT client = {};
  GetClientRect(Hwnd(control), &client);
  FillRect(dc, &client, Brush(records_[label.parent].color));
  const RECT area = RectInParent(control);
  // Goes from the last created control back to the label, so the lowest is painted first and each
  // higher one paints over it.
  for (auto below = created_.rbegin(); below != created_.rend() && *below != control; ++below) {
    const ControlDescription& description = DescriptionOf(*below);
    const bool painted =
        description.kind == ControlKind::PaintBox || description.kind == ControlKind::Panel;
    const RECT place = RectInParent(*below);
    RECT overlap = {};
    // Only visible panels and paint boxes under the label's parent that overlap the label's area
    // are painted.
    if (description.parent != label.parent || !painted || !IsVisible(*below) ||
        !IntersectRect(&overlap, &area, &place)) {
      continue;
    }
    const int saved = SaveDC(dc);
    // Shifts the origin to the sibling's corner in label coordinates and clips to the sibling.
    // Example: a label at (20, 10) over a panel at (0, 0)-(300, 80) shifts by (-20, -10) and clips
    // to 300 x 80 from there.
    OffsetViewportOrgEx(dc, place.left - area.left, place.top - area.top, nullptr);
    IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
    if (description.kind == ControlKind::PaintBox) {
      PaintContent(*below, dc);
    } else {
      const RECT all = {0, 0, place.right - place.left, place.bottom - place.top};
      FillRect(dc, &all, Brush(records_[*below].color));
    }
    // Puts back the label's own origin and clipping before the next sibling.
    RestoreDC(dc, saved);
  }
}

}  // namespace

// The new window has no form yet: CreateForm must be called before any control is made.
std::unique_ptr<ComponentLayer> CreateWin32Window() { return std::make_unique<Win32Window>(); }

}  // namespace uninstall
