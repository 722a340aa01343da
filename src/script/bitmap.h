#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap_pixels.h"

namespace uninstall {

// The largest picture the decoder makes (4096 x 4096 pixels, 64 MiB), so a few bytes claiming
// huge dimensions cannot make it allocate without bound.
constexpr uint64_t kMaxBitmapPixels = uint64_t{1} << 24;

// Decodes a Windows BMP file (file header included): info headers of 12 (OS/2), 40, 52, 56,
// 108 and 124 bytes; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, bit fields (16 and
// 32 bits), RLE8 and RLE4; bottom-up and top-down rows. Alpha is ignored. Palette indexes
// beyond the colour table give black, and so do pixels that RLE data skips. Anything
// malformed or cut short gives an empty bitmap.
Bitmap DecodeBmp(const uint8_t* data, size_t size);

}  // namespace uninstall
