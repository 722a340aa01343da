#pragma once
#include <cstdint>
#include <vector>

namespace uninstall {

struct Bitmap;

// The drawing a paint event may do: pictures held by memory surfaces and copied between
// surfaces. Handles live for one paint; whatever is not released is released when it ends.
// Colours are 0x00BBGGRR.
class Drawing {
 public:
  using Surface = int32_t;  // a device context
  using Picture = int32_t;  // a bitmap
  // The surface being painted, clipped to the painted control.
  static constexpr Surface kTarget = 0;
  static constexpr uint32_t kInvalidColor = 0xFFFFFFFF;

  virtual ~Drawing() = default;
  // A device-independent picture of colors.size() x 1 pixels, 24 bits per pixel, holding
  // exactly these colours from left to right.
  virtual Picture CreateStrip(const std::vector<uint32_t>& colors) = 0;
  // A picture in the screen's own format (compatible with the screen's device context).
  virtual Picture CreateScreenPicture(int32_t width, int32_t height) = 0;
  // A device-independent picture holding the bitmap's pixels.
  virtual Picture CreatePicture(const Bitmap& bitmap) = 0;
  // A memory surface compatible with the screen, holding `picture`.
  virtual Surface CreateMemorySurface(Picture picture) = 0;
  // Stretch mode HALFTONE, then the brush origin at (0, 0), as HALFTONE requires.
  virtual void UseHalftone(Surface surface) = 0;
  // StretchBlt with SRCCOPY.
  virtual void StretchCopy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                           Surface from, int32_t fromWidth, int32_t fromHeight) = 0;
  // BitBlt with SRCCOPY of `from`'s area at (0, 0).
  virtual void Copy(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                    Surface from) = 0;
  // Like Copy, but every pixel of exactly the colour `key` leaves the destination unchanged.
  virtual void CopyWithKey(Surface to, int32_t x, int32_t y, int32_t width, int32_t height,
                           Surface from, uint32_t key) = 0;
  // GetPixel: kInvalidColor when the pixel cannot be read.
  virtual uint32_t PixelAt(Surface surface, int32_t x, int32_t y) = 0;
  // A surface is released before the picture it holds.
  virtual void ReleaseSurface(Surface surface) = 0;
  virtual void ReleasePicture(Picture picture) = 0;
};

}  // namespace uninstall
