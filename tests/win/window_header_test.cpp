#include "window_fixture.h"

#include <winternl.h>

namespace uninstall {
namespace {

// GetGuiResources is a stub under Wine that always gives 0, so the GDI objects are also counted
// in the process's handle table, which the system shares with the process (the table the
// process block points to, 0x10000 entries of 24 bytes on 64 bits; type 0 marks a free entry).
int GdiObjectsInTable() {
#ifndef _WIN64
  return -1;
#else
  struct Entry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
  };
  static_assert(sizeof(Entry) == 24, "64-bit handle table entry");
  using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basics = {};
  if (!query ||
      query(GetCurrentProcess(), ProcessBasicInformation, &basics, sizeof basics, nullptr) != 0) {
    return -1;
  }
  const auto* block = reinterpret_cast<const BYTE*>(basics.PebBaseAddress);
  const auto* table = *reinterpret_cast<const Entry* const*>(block + 0xF8);
  if (!table) return -1;
  int count = 0;
  for (int i = 0; i < 0x10000; ++i) count += table[i].type != 0 ? 1 : 0;
  return count;
#endif
}

constexpr int kWidth = 170;
constexpr int kHeight = 58;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kNearMagenta = 0xFE00FF;  // red 254

class HeaderTest : public WizardWindowTest {
 protected:
  void SetUp() override {
    WizardWindowTest::SetUp();
    settings.Set(HasBitmap, "1");
    settings.Set(UseGradient, "1");
    settings.Set(GradientFromColor, "16777215");
    settings.Set(GradientToColor, "0");
    settings.Set(BitmapTransparent, "0");
    settings.Set(BitmapLeft, "0");
    settings.Set(BitmapTop, "0");
  }

  // A bitmap of one colour with a few pixels of others: {x, y, colour}.
  void MakeBitmap(int width, int height, uint32_t fill,
                  const std::vector<std::tuple<int, int, uint32_t>>& spots = {}) {
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, fill);
    for (const auto& [x, y, color] : spots)
      bitmap.pixels[static_cast<size_t>(y) * width + x] = color;
  }

  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kWidth + x];
  }

  static uint32_t Grey(uint32_t level) { return level << 16 | level << 8 | level; }
};

// The image's first two columns lie left of the form's client area (its panel starts at x -2),
// so they are read from the image's own picture; the others also from the screen.
TEST_F(HeaderTest, GradientColumnsFromWhiteToBlack) {
  Show();
  const std::vector<uint32_t> printed = Capture(Control::HeaderImage, kWidth, kHeight, true);
  const std::vector<uint32_t> shown = Capture(Control::HeaderImage, kWidth, kHeight);
  for (int y : {0, 31, 32, 57}) {
    EXPECT_EQ(At(printed, 0, y), Grey(255)) << "row " << y;
    EXPECT_EQ(At(printed, 1, y), Grey(254));
    for (const std::vector<uint32_t>* pixels : {&printed, &shown}) {
      EXPECT_EQ(At(*pixels, 2, y), Grey(252));
      EXPECT_EQ(At(*pixels, 85, y), Grey(128));
      EXPECT_EQ(At(*pixels, 169, y), Grey(2));
    }
  }
}

TEST_F(HeaderTest, KeyColourIsLeftOutEverywhereButNearColoursAreDrawn) {
  settings.Set(BitmapTransparent, "1");
  settings.Set(BitmapLeft, "10");
  settings.Set(BitmapTop, "5");
  MakeBitmap(40, 20, 0x0000FF,
             {{0, 0, kMagenta}, {20, 10, kMagenta}, {39, 19, kMagenta}, {21, 10, kNearMagenta}});
  Show();
  const std::vector<uint32_t> pixels = Capture(Control::HeaderImage, kWidth, kHeight);
  EXPECT_EQ(At(pixels, 10, 5), At(pixels, 10, 40));   // the corner shows the gradient
  EXPECT_EQ(At(pixels, 30, 15), At(pixels, 30, 40));  // so does a key pixel inside
  EXPECT_EQ(At(pixels, 49, 24), At(pixels, 49, 40));  // and the last one
  EXPECT_EQ(At(pixels, 31, 15), kNearMagenta);
  EXPECT_EQ(At(pixels, 11, 5), 0x0000FFu);
  EXPECT_EQ(At(pixels, 49, 23), 0x0000FFu);
  EXPECT_EQ(At(pixels, 50, 24), At(pixels, 50, 40));  // beside the bitmap
}

TEST_F(HeaderTest, OpaqueBitmapPlacedLeftOfTheAreaIsClipped) {
  settings.Set(UseGradient, "0");
  settings.Set(BitmapLeft, "-100");
  settings.Set(BitmapTop, "-2");
  // Columns 0..99 green, 100..119 blue.
  MakeBitmap(120, 10, 0x00FF00);
  for (int y = 0; y < 10; ++y) {
    for (int x = 100; x < 120; ++x) bitmap.pixels[static_cast<size_t>(y) * 120 + x] = 0x0000FF;
  }
  Show();
  const std::vector<uint32_t> printed = Capture(Control::HeaderImage, kWidth, kHeight, true);
  const std::vector<uint32_t> shown = Capture(Control::HeaderImage, kWidth, kHeight);
  EXPECT_EQ(At(printed, 0, 0), 0x0000FFu);
  for (const std::vector<uint32_t>* pixels : {&printed, &shown}) {
    EXPECT_EQ(At(*pixels, 2, 0), 0x0000FFu);
    EXPECT_EQ(At(*pixels, 19, 7), 0x0000FFu);
    EXPECT_EQ(At(*pixels, 20, 0), 0xFFFFFFu);  // the white panel around it
    EXPECT_EQ(At(*pixels, 5, 8), 0xFFFFFFu);
  }
}

TEST_F(HeaderTest, NothingIsPaintedWithoutTheBitmapSwitch) {
  settings.Set(HasBitmap, "0");
  Show();
  const std::vector<uint32_t> pixels = Capture(Control::HeaderImage, kWidth, kHeight);
  for (int x : {2, 85, 169}) EXPECT_EQ(At(pixels, x, 30), 0xFFFFFFu);
}

// A transparent title over the image shows the gradient around its letters.
TEST_F(HeaderTest, TransparentTitleOverTheImageShowsTheGradient) {
  settings.Set(TitleLeft, "40");
  settings.Set(TitleTop, "20");
  settings.Set(TitleText, "");
  Show();
  layer->SetText(Control::TitleLabel, "Some title");
  const std::vector<uint32_t> pixels = Capture(Control::HeaderImage, kWidth, kHeight);
  // The label covers x 40..169, y 20..33 of the image; its last columns hold no letters.
  EXPECT_EQ(At(pixels, 165, 21), At(pixels, 165, 50));
  EXPECT_EQ(At(pixels, 165, 33), At(pixels, 165, 50));
  int dark = 0;
  for (int x = 40; x < 100; ++x) dark += At(pixels, x, 27) == 0 ? 1 : 0;
  EXPECT_GT(dark, 0) << "the title's letters are drawn";
}

TEST_F(HeaderTest, RepaintsLeakNoObjects) {
  settings.Set(BitmapTransparent, "1");
  settings.Set(TitleLeft, "10");
  MakeBitmap(60, 30, 0x123456, {{0, 0, kMagenta}});
  Show();
  HWND image = Handle(Control::HeaderImage);
  HWND title = Handle(Control::TitleLabel);
  const auto repaint = [&] {
    RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RedrawWindow(title, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  };
  for (int i = 0; i < 10; ++i) repaint();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const int tableBefore = GdiObjectsInTable();
  for (int i = 0; i < 1000; ++i) repaint();
  if (tableBefore >= 0) {
    EXPECT_EQ(GdiObjectsInTable(), tableBefore);
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
}

}  // namespace
}  // namespace uninstall
