#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace uninstall {

// A decoded picture: `pixels` holds width * height values, row-major, top row first, each
// 0x00RRGGBB, so in memory the bytes run B, G, R, 0 like a 32-bit top-down device-independent
// bitmap and can be handed to the system as they are.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
  bool IsEmpty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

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
