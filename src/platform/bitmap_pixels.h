#pragma once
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

}  // namespace uninstall
