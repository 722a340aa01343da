#pragma once
// What the screen shows of another process's window, read from the screen itself: no message
// reaches the window, so looking lets nothing go that the window holds back.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace e2e {

// The pixels of a window's client area as the screen shows them, each 0x00RRGGBB, rows from the
// top. Empty when the window has no client area.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool empty() const { return pixels.empty(); }
};
Frame CaptureClient(HWND window);

// A band of rows holding ink (pixels far from the background): one line of text.
struct TextRow {
  int top;
  int bottom;  // one past the last row with ink
  int right;   // one past the rightmost ink
};
std::vector<TextRow> TextRows(const Frame& frame, uint32_t background);

// The share of the middle row's pixels that show `color`: how far a progress bar is filled.
double ShareOfMiddleRow(const Frame& frame, uint32_t color);
// The colour most pixels have: a list's background.
uint32_t MostCommonPixel(const Frame& frame);

// A system colour as 0x00RRGGBB.
uint32_t SystemColorRgb(int index);

}  // namespace e2e
