#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap_pixels.h"
#include "platform/components.h"
#include "platform/drawing.h"
#include "platform/fake/fake_window.h"

namespace uninstall {

// The component layer in memory: the form and every control as described, the focus as the
// system moves it, sizes fitted to a fixed text extent, and the events delivered by the test
// acting as the user (Click, KeyDown, KeyUp, RequestClose, Paint). Queued close requests reach
// the attached events when messages are processed.
class FakeComponents : public FakeWindow, public ComponentLayer {
 public:
  static constexpr int32_t kCharWidth = 6;
  static constexpr int32_t kLineHeight = 13;

  explicit FakeComponents(Trace* trace = nullptr);

  void CreateForm(const FormDescription& description) override;
  void CreateControl(const ControlDescription& description) override;
  void AttachEvents(ComponentEvents* attached) override { events = attached; }
  void CentreOnScreen() override { ++centrings; }
  void SetBackground(ControlId control, int32_t color) override;
  Extent SizeOf(ControlId control) override { return sizes[control]; }
  ControlId Focus() override { return focus; }
  void SetFocus(ControlId control) override;
  void WaitForMessage() override { ++waits; }
  bool LoopEnded() override { return loopEnded; }
  void DestroyForm() override { destroyed = true; }
  WindowHandle FormHandle() override { return 0x1234; }

  void SetText(ControlId control, const std::string& text) override;
  void SetVisible(ControlId control, bool visible) override;
  void Show(ControlId control) override;
  void SetEnabled(ControlId control, bool enabled) override;

  // The user's side. A click reaches the events only from a visible, enabled control; a close
  // request that is accepted ends the loop, as a closed window would.
  void Click(ControlId control);
  bool KeyDown(Key key, bool shift = false);
  bool KeyUp(Key key, bool shift = false);
  void PressKey(Key key, bool shift = false);
  bool RequestClose();
  void Paint(ControlId control, Drawing& drawing);

  const ControlDescription* DescriptionOf(ControlId control) const;

  std::optional<FormDescription> form;
  std::vector<ControlDescription> descriptions;  // in creation order
  std::map<ControlId, Extent> sizes;
  std::map<ControlId, int32_t> backgrounds;
  ComponentEvents* events = nullptr;
  int centrings = 0;
  int waits = 0;
  bool loopEnded = false;
  bool destroyed = false;

 private:
  void Fit(ControlId control);
};

// Records every drawing operation and keeps the pictures, so that a test can see what a paint
// did and that it released everything it made.
class FakeDrawing : public Drawing {
 public:
  Picture CreateStrip(const std::vector<uint32_t>& colors) override;
  Picture CreateScreenPicture(int32_t width, int32_t height) override;
  Picture CreatePicture(const Bitmap& bitmap) override;
  Surface CreateMemorySurface(Picture picture) override;
  void UseHalftone(Surface surface) override;
  void StretchCopy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height, Surface from,
                   int32_t fromWidth, int32_t fromHeight) override;
  void Copy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height, Surface from) override;
  void CopyWithKey(Surface to, int32_t x, int32_t y, int32_t width, int32_t height, Surface from,
                   uint32_t key) override;
  uint32_t PixelAt(Surface surface, int32_t x, int32_t y) override;
  void ReleaseSurface(Surface surface) override;
  void ReleasePicture(Picture picture) override;

  // Pictures and surfaces made and not yet released.
  int Live() const { return static_cast<int>(pictures.size() + surfaces.size()); }

  std::vector<std::string> calls;
  std::vector<std::vector<uint32_t>> strips;
  std::map<Picture, Bitmap> pictures;  // strips and screen pictures hold no pixels
  std::map<Surface, Picture> surfaces;
  bool pixelsUnreadable = false;

 private:
  int32_t next_ = 1;
};

}  // namespace uninstall
