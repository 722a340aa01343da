/*
 * Builds the form and its child controls from their descriptions. CreateForm registers the wizard
 * window class once, makes the normal and bold fonts, and creates the top-level window with this
 * object as its creation parameter; it then fixes the outer size. CreateControl relies on records
 * already filled in: the parent's window, the parent's colour and earlier bottom-aligned siblings
 * decide the new control's window, colour and place. Each control is created as the window kind
 * chosen by KindOf, stored at its id and appended to created_, then given its font, its
 * kind-specific setup and an optional fit. DestroyForm releases the windows, fonts and brushes.
 */
#include "platform/win32/window_win32_form.h"

#include <commctrl.h>

#include "platform/win32/log_list_win32.h"
#include "platform/win32/progress_bar_win32.h"
#include "platform/win32/window_win32.h"

namespace uninstall {
namespace {

// Extra width Fit adds to a check box for its box beside the text.
constexpr int32_t kCheckMarkWidth = 24;
// Pixel width of the single column a report list gets in SetupControl.
constexpr int kLogColumnWidth = 430;

// Half of a difference, rounded down also when the window is larger than the screen.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

struct WindowKind {
  const char* className;
  DWORD style;
  DWORD exStyle;
};

// Panels and paint boxes use the wizard class, so that their erase and paint messages reach
// Procedure. A push button is the default button only for ButtonRole::Default. An unknown kind
// falls back to a plain STATIC.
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
  return {"STATIC", 0, 0};
}

DWORD ChildStyle(const ControlDescription& description) {
  // Every control is a clipped child window, and visible, disabled and tab stop come from the
  // description.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | KindOf(description).style;
  if (description.visible) style |= WS_VISIBLE;
  if (!description.enabled) style |= WS_DISABLED;
  if (description.tabStop) style |= WS_TABSTOP;
  return style;
}

void RegisterWindowClass() {
  // The flag is set only by a successful registration, so a failed attempt is repeated on the next
  // call, common controls initialization included.
  static bool registered = false;
  if (registered) return;
  INITCOMMONCONTROLSEX controls = {
      sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  // The list view and progress bar classes used by KindOf are loaded by this call.
  InitCommonControlsEx(&controls);
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // Every window of this class, the form included, shares Procedure. No background brush is set,
  // so erasing is left to WM_ERASEBKGND in OnMessage.
  windowClass.lpfnWndProc = &Win32Window::Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWizardWindowClass;
  registered = RegisterClassExA(&windowClass) != 0;
}

HFONT MakeFont(const FormDescription& form, int weight) {
  // fontHeight is passed as the logical height, with the GDI sign rule: positive for the cell
  // height, negative for the character height.
  return CreateFontA(form.fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, form.fontFace.c_str());
}

void SetIcon(HWND window, const std::string& name) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
  for (const auto& [which, metric] : sizes) {
    const int size = GetSystemMetrics(metric);
    // LR_SHARED icons are owned by the system and are never destroyed here. A size whose icon
    // fails to load is simply skipped.
    HANDLE icon = LoadImageA(instance, name.c_str(), IMAGE_ICON, size, size, LR_SHARED);
    if (icon) SendMessageA(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

}  // namespace

void Win32Window::CreateForm(const FormDescription& form) {
  RegisterWindowClass();
  font_ = MakeFont(form, FW_NORMAL);
  boldFont_ = MakeFont(form, FW_BOLD);
  // The form's colour is stored before any control exists, so that controls without a colour
  // inherit it.
  records_[kFormId].color = form.color;
  const DWORD style =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
  RECT outer = {0, 0, form.clientWidth, form.clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  form_ = CreateWindowExA(0, kWizardWindowClass, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                          outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
  // Recorded at kFormId so that Hwnd, RectInParent and the parent lookups work for the form.
  records_[kFormId].hwnd = form_;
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
  // Example: an outer width of 516 with a client right of 480, for a width of 500, gives 516 + 500
  // - 480 = 536.
  const int outerWidth = (outer.right - outer.left) + width - client.right;
  const int outerHeight = (outer.bottom - outer.top) + height - client.bottom;
  SetWindowPos(form_, nullptr, 0, 0, outerWidth, outerHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(form_, &outer);
  // OnFormMessage gives this size as both minimum and maximum track size, so the form cannot be
  // resized.
  fixedSize_ = {outer.right - outer.left, outer.bottom - outer.top};
}

// Bottom-aligned controls stack upward in creation order, each taking the full client width.
// Example: a parent 400 high with one earlier bottom sibling 40 high gives a new control of height
// 30 the top 400 - 40 - 30 = 330.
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
  // A copy, so that bottom placement can change left, top and width without touching the caller's
  // description.
  ControlDescription description = requested;
  if (description.alignBottom) PlaceAtBottom(description);
  Record& record = records_[description.control];
  record.description = description;
  // Without its own colour a control takes its parent's. A parent not yet created still holds the
  // default kColorButtonFace.
  record.color = description.color ? *description.color : records_[description.parent].color;
  const WindowKind kind = KindOf(description);
  record.hwnd = CreateWindowExA(
      kind.exStyle, kind.className, "", ChildStyle(description), description.left, description.top,
      description.width, description.height, Hwnd(description.parent),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlWindowId(description.control))),
      GetModuleHandleA(nullptr), this);
  created_.push_back(description.control);
  // The control draws with the same bold or normal font that Fit measures with.
  SendMessageA(record.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(description.control)),
               FALSE);
  SetupControl(description);
  // Fitting comes last, after the font and setup are in place.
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
    // Gives the list view its background colours through the same path as any later colour change.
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
  // Empty text measures 0 by 0, so an empty check box becomes 24 wide and 0 high. Example: text 80
  // wide in a check box gives a width of 104.
  if (!text.empty()) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, FontOf(control));
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The DC's previous font is restored before the DC is released.
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
  }
  if (IsKind(control, ControlKind::CheckBox)) size.cx += kCheckMarkWidth;
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::CentreOnScreen() {
  RECT outer = {};
  GetWindowRect(form_, &outer);
  // Example: a screen 1024 wide and a window 1025 wide give -1, and FloorHalf(-1) = -1, where
  // plain -1 / 2 would give 0.
  const int left = FloorHalf(GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left));
  const int top = FloorHalf(GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top));
  SetWindowPos(form_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::DestroyForm() {
  // Cleared first, so that no event reaches the program from messages sent while the windows are
  // destroyed.
  events_ = nullptr;
  // Destroying the form also destroys all its child windows, so only the handles are reset here.
  if (form_) DestroyWindow(form_);
  form_ = nullptr;
  for (Record& record : records_) record.hwnd = nullptr;
  created_.clear();
  // The destructor calls DestroyForm too. The handles nulled here keep a second call from deleting
  // anything twice.
  for (HFONT* font : {&font_, &boldFont_}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
  for (const auto& [color, brush] : brushes_) DeleteObject(brush);
  brushes_.clear();
}

std::unique_ptr<ComponentLayer> CreateWin32Window() { return std::make_unique<Win32Window>(); }

}  // namespace uninstall
