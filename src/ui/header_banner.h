#pragma once
#include <cstdint>
#include <vector>

#include "platform/drawing.h"
#include "platform/system.h"

namespace uninstall {

struct Bitmap;
class SettingsTable;

// A colour value of the script as 0x00BBGGRR: bit 31 set names a system colour.
uint32_t ColorValueToRgb(int32_t value, System& system);

// The colours of the gradient's columns 0 .. width-1, 0x00BBGGRR: each channel runs
// from + (to - from) * column / width, truncated toward zero, so the last column stops short.
std::vector<uint32_t> GradientStrip(int32_t width, int32_t fromColor, int32_t toColor,
                                    System& system);

// Paints `width` x `height` from (0, 0) of `surface` with the left-to-right gradient: one row
// is computed, stretched onto a 32-row tile, and the tile copied down the area.
void FillGradient(Drawing& drawing, Drawing::Surface surface, System& system, int32_t width,
                  int32_t height, int32_t fromColor, int32_t toColor);

// The paint of the header image (`width` x `height`): the optional gradient, then the header
// bitmap, opaque or with the colour of its top-left pixel left out. `headerBitmap` is null
// when there is none.
void PaintHeader(Drawing& drawing, System& system, const SettingsTable& settings,
                 const Bitmap* headerBitmap, int32_t width, int32_t height);

}  // namespace uninstall
