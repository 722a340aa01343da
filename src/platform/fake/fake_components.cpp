/*
 * Keeps the component layer and the drawing interface in memory for tests. FakeComponents stores
 * each form and control description, derives sizes and the focus from them, and turns the test's
 * clicks, keys, close requests and paints into calls on the attached ComponentEvents. FakeDrawing
 * hands out numbered handles, keeps each picture's pixels and the picture each surface holds, and
 * appends one text line to `calls` for every operation except creating a surface, so a test can
 * compare the sequence. A control's description must be stored before its text is fitted, and a
 * picture is expected to be released only after every surface holding it.
 */
#include "platform/fake/fake_components.h"

#include <algorithm>

namespace uninstall {

FakeComponents::FakeComponents(Trace* trace) : FakeWindow(trace) {
  focus = kFormId;
  state(kFormId).visible = false;
  // Queued close requests go through RequestClose, so they reach the attached events and end the
  // loop just as a test's own request does.
  onCloseRequest = [this] { RequestClose(); };
}

void FakeComponents::CreateForm(const FormDescription& description) {
  form = description;
  state(kFormId).visible = false;
  sizes[kFormId] = {description.clientWidth, description.clientHeight};
}

void FakeComponents::CreateControl(const ControlDescription& description) {
  ControlDescription placed = description;
  if (description.alignBottom) {
    // Stacked upwards from the parent's bottom edge by the bottom-aligned siblings before it.
    int32_t bottom = sizes[description.parent].height;
    for (const ControlDescription& sibling : descriptions) {
      if (sibling.parent == description.parent && sibling.alignBottom) bottom -= sibling.height;
    }
    placed.left = 0;
    placed.top = bottom - description.height;
    placed.width = sizes[description.parent].width;
  }
  descriptions.push_back(placed);
  ControlState& control = state(description.control);
  control.visible = description.visible;
  control.enabled = description.enabled;
  control.left = placed.left;
  control.top = placed.top;
  sizes[description.control] = {placed.width, placed.height};
  // One flag serves every check box; the last one created sets it.
  if (description.kind == ControlKind::CheckBox) checked = description.checked;
  if (description.color) backgrounds[description.control] = *description.color;
  if (description.fitToText) Fit(description.control);
}

const ControlDescription* FakeComponents::DescriptionOf(ControlId control) const {
  for (const ControlDescription& description : descriptions) {
    if (description.control == control) return &description;
  }
  return nullptr;
}

void FakeComponents::Fit(ControlId control) {
  const std::string& text = Text(control);
  Extent size;
  // Empty text leaves 0 by 0. "Next" gives 24 by 13, and a check box reading "Open" gives 48 by 13
  // once the 24 below are added. The description is always found here, because CreateControl
  // stores it before calling Fit.
  if (!text.empty()) size = {kCharWidth * static_cast<int32_t>(text.size()), kLineHeight};
  if (DescriptionOf(control)->kind == ControlKind::CheckBox) size.width += 24;
  sizes[control] = size;
}

void FakeComponents::SetText(ControlId control, const std::string& text) {
  FakeWindow::SetText(control, text);
  const ControlDescription* description = DescriptionOf(control);
  // A control without a description, or one not fitted to its text, keeps its size.
  if (description && description->fitToText) Fit(control);
}

void FakeComponents::SetBackground(ControlId control, int32_t color) {
  backgrounds[control] = color;
}

void FakeComponents::SetFocus(ControlId control) {
  // Otherwise the earlier focus stays.
  if (IsVisible(control) && IsEnabled(control)) focus = control;
}

// As the system does: a hidden focus passes to the parent, a disabled one is lost.
void FakeComponents::SetVisible(ControlId control, bool visible) {
  FakeWindow::SetVisible(control, visible);
  const ControlDescription* description = DescriptionOf(control);
  // The form has no description, so hiding it leaves the focus where it was.
  if (!visible && focus == control && description) focus = description->parent;
}

void FakeComponents::SetEnabled(ControlId control, bool enabled) {
  FakeWindow::SetEnabled(control, enabled);
  if (!enabled && focus == control) focus = kFormId;
}

// The form, shown for the first time, gives the focus to its first control that takes it.
void FakeComponents::Show(ControlId control) {
  if (control != kFormId) return FakeWindow::Show(control);
  state(kFormId).visible = true;
  // A focus set before the first show is kept; the search runs in creation order.
  if (focus != kFormId) return;
  for (const ControlDescription& description : descriptions) {
    if (description.tabStop && IsVisible(description.control) && IsEnabled(description.control)) {
      focus = description.control;
      return;
    }
  }
}

void FakeComponents::Click(ControlId control) {
  if (events && IsVisible(control) && IsEnabled(control)) {
    // The toggle comes before OnClick so the handler reads the new state; without attached events
    // neither happens.
    if (DescriptionOf(control)->kind == ControlKind::CheckBox) checked = !checked;
    events->OnClick(control);
  }
}

bool FakeComponents::KeyDown(Key key, bool shift) {
  // With no events attached, nothing consumes the key, so the result is false.
  return events && events->OnKey(key, true, shift);
}

bool FakeComponents::KeyUp(Key key, bool shift) {
  return events && events->OnKey(key, false, shift);
}

void FakeComponents::PressKey(Key key, bool shift) {
  KeyDown(key, shift);
  KeyUp(key, shift);
}

bool FakeComponents::RequestClose() {
  bool accept = true;
  // The handler may set `accept` to false, which keeps the loop running.
  if (events) events->OnCloseRequest(accept);
  if (accept) loopEnded = true;
  return accept;
}

void FakeComponents::Paint(ControlId control, Drawing& drawing) {
  if (events) events->OnPaint(control, drawing);
}

namespace {

std::string Number(int32_t value) { return std::to_string(value); }

// Formats an area as "x,y WxH"; for example, (0, 0, 100, 20) becomes "0,0 100x20".
std::string Area(int32_t x, int32_t y, int32_t width, int32_t height) {
  return Number(x) + "," + Number(y) + " " + Number(width) + "x" + Number(height);
}

}  // namespace

Drawing::Picture FakeDrawing::CreateStrip(const std::vector<uint32_t>& colors) {
  strips.push_back(colors);
  calls.push_back("strip " + Number(static_cast<int32_t>(colors.size())));
  // Pictures and surfaces share one counter that starts at 1, so no handle equals kTarget or any
  // other handle of either kind. A strip keeps its colours only in `strips`; its picture holds no
  // pixels, so PixelAt on it returns kInvalidColor.
  pictures[next_] = Bitmap{};
  return next_++;
}

Drawing::Picture FakeDrawing::CreateScreenPicture(int32_t width, int32_t height) {
  calls.push_back("screen " + Number(width) + "x" + Number(height));
  pictures[next_] = Bitmap{};
  return next_++;
}

Drawing::Picture FakeDrawing::CreatePicture(const Bitmap& bitmap) {
  calls.push_back("picture " + Number(bitmap.width) + "x" + Number(bitmap.height));
  pictures[next_] = bitmap;
  return next_++;
}

Drawing::Surface FakeDrawing::CreateMemorySurface(Picture picture) {
  // Surface creation adds nothing to `calls`.
  surfaces[next_] = picture;
  return next_++;
}

void FakeDrawing::UseHalftone(Surface surface) { calls.push_back("halftone " + Number(surface)); }

void FakeDrawing::StretchCopy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                              Surface from, int32_t fromWidth, int32_t fromHeight) {
  calls.push_back("stretch " + Number(to) + " " + Area(x, y, width, height) + " from " +
                  Number(from) + " " + Number(fromWidth) + "x" + Number(fromHeight));
}

void FakeDrawing::Copy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                       Surface from) {
  calls.push_back("copy " + Number(to) + " " + Area(x, y, width, height) + " from " + Number(from));
}

void FakeDrawing::CopyWithKey(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                              Surface from, uint32_t key) {
  calls.push_back("keyed copy " + Number(to) + " " + Area(x, y, width, height) + " from " +
                  Number(from) + " key " + std::to_string(key));
}

// The picture's pixel as the system reports it, 0x00BBGGRR.
uint32_t FakeDrawing::PixelAt(Surface surface, int32_t x, int32_t y) {
  // The call is recorded before any check, so a failed read still appears in `calls`.
  calls.push_back("pixel " + Number(surface));
  const auto held = surfaces.find(surface);
  if (pixelsUnreadable || held == surfaces.end()) return kInvalidColor;
  const Bitmap& bitmap = pictures[held->second];
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return kInvalidColor;
  const uint32_t rgb = bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x];
  // Swaps red and blue: a stored 0x00112233 reads back as 0x00332211.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void FakeDrawing::ReleaseSurface(Surface surface) {
  calls.push_back("release surface " + Number(surface));
  surfaces.erase(surface);
}

void FakeDrawing::ReleasePicture(Picture picture) {
  calls.push_back("release picture " + Number(picture));
  const bool stillHeld = std::any_of(surfaces.begin(), surfaces.end(), [picture](const auto& held) {
    return held.second == picture;
  });
  // The error is only noted in `calls`, and the picture is erased anyway, so a test finds it by
  // scanning `calls`.
  if (stillHeld) calls.push_back("error: picture released while a surface holds it");
  pictures.erase(picture);
}

}  // namespace uninstall
