/*
 * Paints the wizard's header image. PaintHeader does nothing unless HasBitmap is on; it then fills
 * the area with a left-to-right gradient when UseGradient is on, and draws the header bitmap over
 * it. GradientStrip computes one row of colours channel by channel. FillGradient stretches that
 * row with halftoning onto a 32-row tile and copies the tile down the area. Each helper releases
 * every surface and picture it creates, surfaces before the pictures they were made from.
 */
#include "ui/header_banner.h"

#include "platform/bitmap_pixels.h"
#include "platform/components.h"
#include "script/settings.h"

namespace uninstall {
namespace {

constexpr int32_t kTileHeight = 32;

// With 0x00BBGGRR, shift 0 gives red, 8 gives green and 16 gives blue.
int32_t Channel(uint32_t rgb, int shift) { return static_cast<int32_t>((rgb >> shift) & 0xFF); }

// The product is taken in 64 bits so that no width can overflow it; for every width the
// header can have the result equals the 32-bit arithmetic.
int32_t Step(int32_t from, int32_t to, int32_t column, int32_t width) {
  // Division truncates toward zero: from 0 to 255 over width 4 gives 0, 63, 127, 191, and from 255
  // to 0 gives 255, 192, 128, 64. Since column < width, the result stays between from and to.
  return static_cast<int32_t>(int64_t{to - from} * column / width + from);
}

void DrawHeaderBitmap(Drawing& drawing, const SettingsTable& settings, const Bitmap& bitmap) {
  const Drawing::Picture picture = drawing.CreatePicture(bitmap);
  const Drawing::Surface surface = drawing.CreateMemorySurface(picture);
  const int32_t left = settings.SettingAsInt(BitmapLeft);
  const int32_t top = settings.SettingAsInt(BitmapTop);
  // The colour of the bitmap's top-left pixel is the transparent key. kInvalidColor selects the
  // opaque copy, whether it is chosen here or read back from the pixel.
  const uint32_t key = settings.SettingIsOn(BitmapTransparent) ? drawing.PixelAt(surface, 0, 0)
                                                               : Drawing::kInvalidColor;
  if (key == Drawing::kInvalidColor) {
    drawing.Copy(Drawing::kTarget, left, top, bitmap.width, bitmap.height, surface);
  } else {
    drawing.CopyWithKey(Drawing::kTarget, left, top, bitmap.width, bitmap.height, surface, key);
  }
  drawing.ReleaseSurface(surface);
  drawing.ReleasePicture(picture);
}

}  // namespace

uint32_t ColorValueToRgb(int32_t value, System& system) {
  if (IsSystemColorValue(value)) return system.SystemColor(SystemColorIndex(value));
  return static_cast<uint32_t>(value);
}

std::vector<uint32_t> GradientStrip(int32_t width, int32_t fromColor, int32_t toColor,
                                    System& system) {
  std::vector<uint32_t> strip;
  if (width <= 0) return strip;
  const uint32_t from = ColorValueToRgb(fromColor, system);
  const uint32_t to = ColorValueToRgb(toColor, system);
  strip.reserve(static_cast<size_t>(width));
  for (int32_t column = 0; column < width; ++column) {
    uint32_t color = 0;
    for (int shift : {0, 8, 16}) {
      const int32_t value = Step(Channel(from, shift), Channel(to, shift), column, width);
      color |= static_cast<uint32_t>(value & 0xFF) << shift;
    }
    strip.push_back(color);
  }
  return strip;
}

void FillGradient(Drawing& drawing, Drawing::Surface surface, System& system, int32_t width,
                  int32_t height, int32_t fromColor, int32_t toColor) {
  if (width <= 0) return;
  const Drawing::Picture strip =
      drawing.CreateStrip(GradientStrip(width, fromColor, toColor, system));
  const Drawing::Picture tile = drawing.CreateScreenPicture(width, kTileHeight);
  const Drawing::Surface stripSurface = drawing.CreateMemorySurface(strip);
  const Drawing::Surface tileSurface = drawing.CreateMemorySurface(tile);
  drawing.UseHalftone(tileSurface);
  drawing.StretchCopy(tileSurface, 0, 0, width, kTileHeight, stripSurface, width, 1);
  // Tiles run from k = 0 to height / 32 inclusive, so they reach past the area: height 100 gives
  // four tiles over rows 0 to 127, and height 0 still copies one.
  for (int32_t k = 0; k <= height / kTileHeight; ++k) {
    drawing.Copy(surface, 0, kTileHeight * k, width, kTileHeight, tileSurface);
  }
  drawing.ReleaseSurface(tileSurface);
  drawing.ReleaseSurface(stripSurface);
  drawing.ReleasePicture(tile);
  drawing.ReleasePicture(strip);
}

void PaintHeader(Drawing& drawing, System& system, const SettingsTable& settings,
                 const Bitmap* headerBitmap, int32_t width, int32_t height) {
  if (!settings.SettingIsOn(HasBitmap)) return;
  if (settings.SettingIsOn(UseGradient)) {
    FillGradient(drawing, Drawing::kTarget, system, width, height,
                 settings.SettingAsInt(GradientFromColor), settings.SettingAsInt(GradientToColor));
  }
  // A null or empty bitmap is skipped; otherwise it is drawn after the gradient and so lies over
  // it.
  if (headerBitmap && !headerBitmap->IsEmpty()) DrawHeaderBitmap(drawing, settings, *headerBitmap);
}

}  // namespace uninstall
