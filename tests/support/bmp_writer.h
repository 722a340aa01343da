#pragma once
// Writes small 24-bit BMP files for tests, on the host and under Wine alike.
#include <cstdint>
#include <string>

namespace uninstall::test {

inline std::string LittleEndian32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

// A bottom-up 24-bit BMP with a 40-byte header, whose pixel at (x, y), y = 0 being the top row,
// is colour(x, y) as 0x00RRGGBB. Rows are padded to four bytes, so odd widths exercise padding.
template <typename Colour>
std::string Bmp24(int width, int height, Colour colour) {
  const int stride = (width * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = static_cast<uint32_t>(stride * height);
  const auto le = LittleEndian32;
  std::string bmp = "BM" + le(54 + pixelBytes) + le(0) + le(54);
  bmp += le(40) + le(static_cast<uint32_t>(width)) + le(static_cast<uint32_t>(height)) +
         std::string("\x01\x00\x18\x00", 4) + le(0) + le(pixelBytes) + le(2835) + le(2835) + le(0) +
         le(0);
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colour(x, row);
      line += {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16)};
    }
    bmp += line + std::string(static_cast<size_t>(stride) - line.size(), '\0');
  }
  return bmp;
}

}  // namespace uninstall::test
