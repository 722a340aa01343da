/*
 * Tests the header banner painter on fake system colours and a fake drawing that records each call
 * as text. GradientStrip builds one colour row between two ends, resolving system colours through
 * ColorValueToRgb. PaintHeader, switched by a SettingsTable, stretches that row into a tile,
 * copies the tile down the area and draws the bitmap last. After every paint the fixture checks
 * that nothing the paint made is still held.
 */
#include "ui/header_banner.h"

#include <gtest/gtest.h>

#include "platform/bitmap_pixels.h"
#include "platform/components.h"
#include "platform/fake/fake_components.h"
#include "platform/fake/fake_system.h"
#include "script/settings.h"

namespace uninstall {
namespace {

// Index 5 (COLOR_WINDOW) is a pale blue here, so it is told apart from any default.
class ColorSystem : public FakeSystem {
 public:
  // Index 15 gets a different colour too, so the button-face lookup is told apart from the window
  // one.
  ColorSystem() { systemColors = {{5, 0x00F0E0D0}, {15, 0x00010203}}; }
};

// Takes one 8-bit channel, chosen by shift, from the first three, the middle and the last columns
// of a 170-wide strip.
std::vector<int> Columns(const std::vector<uint32_t>& strip, int shift) {
  std::vector<int> values;
  for (size_t column : {0, 1, 2, 85, 169}) values.push_back((strip.at(column) >> shift) & 0xFF);
  return values;
}

TEST(GradientStrip, RunsTowardTheTargetAndStopsShortOfIt) {
  ColorSystem system;
  // Each channel is from plus the difference times column over width, truncated: going down,
  // column 85 is 255 - 127 = 128 and column 169 is 255 - 253 = 2, so the target is never reached.
  const std::vector<uint32_t> down = GradientStrip(170, 16777215, 0, system);
  const std::vector<uint32_t> up = GradientStrip(170, 0, 16777215, system);
  ASSERT_EQ(down.size(), 170u);
  for (int shift : {0, 8, 16}) {
    EXPECT_EQ(Columns(down, shift), (std::vector<int>{255, 254, 252, 128, 2}));
    EXPECT_EQ(Columns(up, shift), (std::vector<int>{0, 1, 3, 127, 253}));
  }
}

TEST(GradientStrip, ChannelsRunApartAndEqualEndsGiveASolidFill) {
  ColorSystem system;
  const std::vector<uint32_t> strip = GradientStrip(4, 0x0000FF, 0xFF0000, system);
  // At column 1 the low channel is 255 - 63 = 0xC0 and the high channel is 63 = 0x3F.
  EXPECT_EQ(strip, (std::vector<uint32_t>{0x0000FF, 0x3F00C0, 0x7F0080, 0xBF0040}));
  EXPECT_EQ(GradientStrip(3, 0x123456, 0x123456, system), (std::vector<uint32_t>(3, 0x123456)));
  EXPECT_TRUE(GradientStrip(0, 0, 0xFFFFFF, system).empty());
  EXPECT_TRUE(GradientStrip(-5, 0, 0xFFFFFF, system).empty());
}

TEST(GradientStrip, Bit31NamesASystemColour) {
  ColorSystem system;
  // -2147483643 is bit 31 plus index 5, while 255 lacks bit 31 and is the colour itself.
  EXPECT_EQ(ColorValueToRgb(-2147483643, system), 0x00F0E0D0u);
  EXPECT_EQ(ColorValueToRgb(kColorButtonFace, system), 0x00010203u);
  EXPECT_EQ(ColorValueToRgb(255, system), 255u);
  const std::vector<uint32_t> strip = GradientStrip(2, -2147483643, 0, system);
  EXPECT_EQ(strip.front(), 0x00F0E0D0u);
}

class PaintHeaderTest : public ::testing::Test {
 protected:
  // The 2x1 bitmap's first pixel is the key that a transparent draw uses.
  void SetUp() override {
    settings.Set(HasBitmap, "1");
    settings.Set(UseGradient, "1");
    settings.Set(GradientFromColor, "16777215");
    settings.Set(GradientToColor, "0");
    settings.Set(BitmapTransparent, "0");
    settings.Set(BitmapLeft, "-100");
    settings.Set(BitmapTop, "3");
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.pixels = {0x00102030, 0x00FF00FF};
  }

  std::vector<std::string> Paint(int32_t height = 58, const Bitmap* picture = nullptr) {
    PaintHeader(drawing, system, settings, picture, 170, height);
    EXPECT_EQ(drawing.Live(), 0);
    return drawing.calls;
  }

  ColorSystem system;
  SettingsTable settings;
  Bitmap bitmap;
  FakeDrawing drawing;
};

TEST_F(PaintHeaderTest, NothingAtAllWithoutTheBitmapSwitch) {
  settings.Set(HasBitmap, "0");
  EXPECT_TRUE(Paint(58, &bitmap).empty());
}

TEST_F(PaintHeaderTest, GradientIsOneStretchedRowCopiedDownTheArea) {
  // The row is stretched into one 170x32 tile, the tile is copied at rows 0 and 32 to cover 58
  // rows, and objects are released newest first.
  EXPECT_EQ(Paint(58),
            (std::vector<std::string>{
                "strip 170", "screen 170x32", "halftone 4", "stretch 4 0,0 170x32 from 3 170x1",
                "copy 0 0,0 170x32 from 4", "copy 0 0,32 170x32 from 4", "release surface 4",
                "release surface 3", "release picture 2", "release picture 1"}));
  ASSERT_EQ(drawing.strips.size(), 1u);
  EXPECT_EQ(drawing.strips[0], GradientStrip(170, 16777215, 0, system));
}

TEST_F(PaintHeaderTest, TileCopiesReachPastTheBottom) {
  const std::vector<std::string> calls = Paint(64);
  // At height 64 the third copy starts at row 64, the bottom edge itself.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "copy 0 0,64 170x32 from 4"), 1);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.rfind("copy 0 ", 0) == 0; }),
            3);
}

TEST_F(PaintHeaderTest, OpaqueBitmapOverTheGradient) {
  const std::vector<std::string> calls = Paint(58, &bitmap);
  // The bitmap is drawn last, at x -100 with no clamping, so its four calls are the tail.
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"picture 2x1", "copy 0 -100,3 2x1 from 6",
                                            "release surface 6", "release picture 5"}));
}

TEST_F(PaintHeaderTest, TransparentBitmapLeavesOutTheColourOfItsTopLeftPixel) {
  settings.Set(UseGradient, "0");
  settings.Set(BitmapTransparent, "1");
  // Red 0x10, green 0x20, blue 0x30 is 0x302010 as the system gives colours.
  EXPECT_EQ(
      Paint(58, &bitmap),
      (std::vector<std::string>{"picture 2x1", "pixel 2",
                                "keyed copy 0 -100,3 2x1 from 2 key " + std::to_string(0x00302010),
                                "release surface 2", "release picture 1"}));
}

TEST_F(PaintHeaderTest, UnreadableKeyDrawsOpaque) {
  settings.Set(UseGradient, "0");
  settings.Set(BitmapTransparent, "1");
  // When the key pixel cannot be read, the bitmap falls back to a plain copy.
  drawing.pixelsUnreadable = true;
  const std::vector<std::string> calls = Paint(58, &bitmap);
  EXPECT_EQ(calls.at(2), "copy 0 -100,3 2x1 from 2");
}

TEST_F(PaintHeaderTest, EmptyOrMissingBitmapStillPaintsTheGradient) {
  settings.Set(BitmapTransparent, "1");
  const Bitmap empty;
  // Ten calls is the gradient alone, so an empty or absent bitmap adds nothing.
  EXPECT_EQ(Paint(58, &empty).size(), 10u);
  drawing.calls.clear();
  EXPECT_EQ(Paint(58, nullptr).size(), 10u);
  settings.Set(UseGradient, "0");
  drawing.calls.clear();
  EXPECT_TRUE(Paint(58, &empty).empty());
}

TEST_F(PaintHeaderTest, ZeroWidthPaintsNoGradient) {
  // A width of 0 or -3 records no call.
  FillGradient(drawing, Drawing::kTarget, system, 0, 58, 0, 0xFFFFFF);
  FillGradient(drawing, Drawing::kTarget, system, -3, 58, 0, 0xFFFFFF);
  EXPECT_TRUE(drawing.calls.empty());
}

}  // namespace
}  // namespace uninstall
