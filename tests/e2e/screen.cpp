/*
 * Captures what a window shows by copying its client area off the screen into a top-down 32-bit
 * DIB, then reads the pixels as 0x00RRGGBB values. TextRows groups consecutive rows holding ink
 * into text lines, ShareOfMiddleRow measures how much of the centre row matches a colour, and
 * MostCommonPixel finds the dominant colour. All comparisons go through Distance, and
 * SystemColorRgb brings system colours into the same channel order.
 */
#include "screen.h"

#include <cstdlib>
#include <map>

namespace e2e {
namespace {

// Sums the absolute differences of the three low bytes, so the result runs from 0 to 765; white
// 0xFFFFFF against black 0 gives 255*3 = 765.
int Distance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  }
  return sum;
}

// Far enough from the background to be a glyph's stroke, also where it is smoothed.
bool IsInk(uint32_t pixel, uint32_t background) { return Distance(pixel, background) > 150; }

}  // namespace

Frame CaptureClient(HWND window) {
  Frame frame;
  RECT client = {};
  // A failed query or a zero-width or zero-height client area leaves the frame empty.
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return frame;
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  frame.width = client.right;
  frame.height = client.bottom;
  BITMAPINFO info = {};
  // The negative height makes the bitmap top-down, so row 0 is the top row, as Frame::At expects.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.width, -frame.height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory && picture) {
    HGDIOBJ previous = SelectObject(memory, picture);
    // Copies from the screen DC at the client origin, so a window lying on top is captured as
    // well.
    BitBlt(memory, 0, 0, frame.width, frame.height, screen, origin.x, origin.y, SRCCOPY);
    // Makes sure the copy has been written into the bits before they are read.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    frame.pixels.assign(pixels, pixels + static_cast<size_t>(frame.width) * frame.height);
    // Clears the top byte, which is not part of the colour, so equal colours compare equal in
    // Distance and in MostCommonPixel's map.
    for (uint32_t& pixel : frame.pixels) pixel &= 0x00FFFFFF;
    SelectObject(memory, previous);
  }
  if (picture) DeleteObject(picture);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return frame;
}

// Each row's right is one past its last ink pixel; ink at x=10 and x=40 gives 41. Consecutive ink
// rows extend one band and widen it, and a blank row closes it.
std::vector<TextRow> TextRows(const Frame& frame, uint32_t background) {
  std::vector<TextRow> rows;
  bool inRow = false;
  for (int y = 0; y < frame.height; ++y) {
    int right = 0;
    for (int x = 0; x < frame.width; ++x) {
      if (IsInk(frame.At(x, y), background)) right = x + 1;
    }
    if (right == 0) {
      inRow = false;
      continue;
    }
    if (!inRow) rows.push_back({y, y + 1, right});
    inRow = true;
    rows.back().bottom = y + 1;
    if (right > rows.back().right) rows.back().right = right;
  }
  return rows;
}

double ShareOfMiddleRow(const Frame& frame, uint32_t color) {
  // An empty frame also has width 0, so this return avoids dividing by zero.
  if (frame.empty()) return 0;
  const int y = frame.height / 2;
  int matching = 0;
  for (int x = 0; x < frame.width; ++x) matching += Distance(frame.At(x, y), color) <= 30;
  return static_cast<double>(matching) / frame.width;
}

// The map is walked in ascending order and only a strictly larger count replaces the choice, so
// the smallest pixel value wins a tie; an empty frame gives 0.
uint32_t MostCommonPixel(const Frame& frame) {
  std::map<uint32_t, size_t> counts;
  for (uint32_t pixel : frame.pixels) ++counts[pixel];
  uint32_t common = 0;
  size_t most = 0;
  for (const auto& [pixel, count] : counts) {
    if (count > most) {
      most = count;
      common = pixel;
    }
  }
  return common;
}

uint32_t SystemColorRgb(int index) {
  const COLORREF color = GetSysColor(index);
  // COLORREF keeps red in the low byte, so the channels are reordered to match the captured
  // pixels.
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

}  // namespace e2e
