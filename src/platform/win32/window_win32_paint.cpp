#include "platform/win32/window_win32_form.h"

#include "platform/win32/drawing_win32.h"

namespace uninstall {

// Painted into a buffer first, so that the gradient and the bitmap never flicker.
void Win32Window::PaintBoxPaint(HWND hwnd, ControlId control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client = {};
  GetClientRect(hwnd, &client);
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, client.right, client.bottom);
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
  FillRect(dc, &client, Brush(records_[DescriptionOf(control).parent].color));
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
  for (auto below = created_.rbegin(); below != created_.rend() && *below != control; ++below) {
    const ControlDescription& description = DescriptionOf(*below);
    const bool painted =
        description.kind == ControlKind::PaintBox || description.kind == ControlKind::Panel;
    const RECT place = RectInParent(*below);
    RECT overlap = {};
    if (description.parent != label.parent || !painted || !IsVisible(*below) ||
        !IntersectRect(&overlap, &area, &place)) {
      continue;
    }
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, place.left - area.left, place.top - area.top, nullptr);
    IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
    if (description.kind == ControlKind::PaintBox) {
      PaintContent(*below, dc);
    } else {
      const RECT all = {0, 0, place.right - place.left, place.bottom - place.top};
      FillRect(dc, &all, Brush(records_[*below].color));
    }
    RestoreDC(dc, saved);
  }
}

}  // namespace uninstall
