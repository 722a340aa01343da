/*
 * Tests the BMP decoder against fixture files and against ImageMagick's decoding of each one, kept
 * as a raw .rgb file beside the .bmp. Every fixture is 13 by 7 pixels. The variants cover header
 * sizes 12 to 124, depths 1 to 32, RLE4, RLE8, bit fields and top-down rows. Further tests
 * overwrite single little-endian header fields at their BMP offsets and expect an empty bitmap: 10
 * is the pixel offset, 14 the header size, 18 the width, 22 the height, 28 the depth and 30 the
 * compression. Others cut every fixture at every length.
 */
#include "script/bitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace uninstall {
namespace {

using Bytes = std::vector<uint8_t>;

// The path is formed from the TEST_DATA_DIR macro. EXPECT_TRUE does not stop the test, so a
// missing fixture yields no bytes and the later checks fail on it.
Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/bmp/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the value from the highest byte down, so the byte at offset ends up lowest: bytes 36 00
// 00 00 give 54. The caller keeps offset + size within data.
uint32_t Le(const Bytes& data, size_t offset, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | data[offset + i];
  return value;
}

// Writes four bytes, lowest first. When the field is only two bytes wide, the next field is
// overwritten too.
void SetLe32(Bytes* data, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*data)[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

Bitmap Decode(const Bytes& data) { return DecodeBmp(data.data(), data.size()); }

// ImageMagick's decoding of a fixture, as 0x00RRGGBB values, top row first.
std::vector<uint32_t> Reference(const std::string& name) {
  // The .bmp extension is swapped for .rgb, so "p8.bmp" reads "p8.rgb".
  const Bytes rgb = ReadFixture(name.substr(0, name.size() - 4) + ".rgb");
  std::vector<uint32_t> pixels;
  // Each R, G, B byte triple becomes one 0x00RRGGBB value, and a trailing partial triple is
  // dropped.
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return pixels;
}

// What a fixture's header is expected to declare. headerSize is the value at offset 14, and
// compression uses the BMP codes: 1 is RLE8, 2 is RLE4 and 3 is bit fields.
struct Variant {
  const char* file;
  uint32_t headerSize;
  uint32_t bitCount;
  uint32_t compression;
  bool topDown;
};

const Variant kVariants[] = {
    {"core1.bmp", 12, 1, 0, false},        {"core4.bmp", 12, 4, 0, false},
    {"core8.bmp", 12, 8, 0, false},        {"core24.bmp", 12, 24, 0, false},
    {"p1.bmp", 40, 1, 0, false},           {"p4.bmp", 40, 4, 0, false},
    {"p8.bmp", 40, 8, 0, false},           {"down8.bmp", 40, 8, 0, true},
    {"rle8.bmp", 40, 8, 1, false},         {"rle8_escapes.bmp", 40, 8, 1, false},
    {"rle4_escapes.bmp", 40, 4, 2, false}, {"rgb16.bmp", 40, 16, 0, false},
    {"bf40_565.bmp", 40, 16, 3, false},    {"h52_565.bmp", 52, 16, 3, false},
    {"v5_565.bmp", 124, 16, 3, false},     {"v5_555.bmp", 124, 16, 3, false},
    {"rgb24.bmp", 40, 24, 0, false},       {"down24.bmp", 40, 24, 0, true},
    {"v4_24.bmp", 108, 24, 0, false},      {"v5_24.bmp", 124, 24, 0, false},
    {"rgb32.bmp", 40, 32, 0, false},       {"bf40_32.bmp", 40, 32, 3, false},
    {"h56_32.bmp", 56, 32, 3, false},      {"v5_32.bmp", 124, 32, 3, false},
};

// Guards the fixtures themselves: a different ImageMagick could write another variant.
void ExpectHeader(const Bytes& data, const Variant& v) {
  // A failing ASSERT leaves only this helper, and the calling test goes on to decode.
  ASSERT_GT(data.size(), 30u);
  ASSERT_EQ(Le(data, 14, 4), v.headerSize);
  // A 12-byte core header has 16-bit dimensions, its depth at offset 24 and no compression field.
  // Its compression is taken as 0 and it is never top-down.
  const bool core = v.headerSize == 12;
  EXPECT_EQ(Le(data, core ? 24 : 28, 2), v.bitCount);
  EXPECT_EQ(core ? 0 : Le(data, 30, 4), v.compression);
  // A negative height in an info header marks rows stored top row first.
  EXPECT_EQ(!core && static_cast<int32_t>(Le(data, 22, 4)) < 0, v.topDown);
}

TEST(Bitmap, DecodesEveryVariantLikeImageMagick) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.file);
    const Bytes data = ReadFixture(v.file);
    ExpectHeader(data, v);
    const Bitmap bitmap = Decode(data);
    ASSERT_EQ(bitmap.width, 13);
    ASSERT_EQ(bitmap.height, 7);
    const std::vector<uint32_t> expected = Reference(v.file);
    ASSERT_EQ(bitmap.pixels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // The message gives the failing pixel as x,y, from i modulo and divided by the width of 13.
      ASSERT_EQ(bitmap.pixels[i], expected[i]) << "pixel " << i % 13 << "," << i / 13;
    }
  }
}

TEST(Bitmap, SixteenBitFullScaleIsWhite) {
  for (const char* file : {"bf40_565.bmp", "rgb16.bmp"}) {
    Bytes data = ReadFixture(file);
    // Rows are stored bottom row first, so the first stored pixel appears at index 6 * 13, the
    // left end of the last row.
    const size_t firstPixel = Le(data, 10, 4);  // bottom-left
    // Both bytes at 0xFF put every channel at its largest value. A channel of 31 must scale to
    // 255, not to 248 as a plain shift by three would give.
    data[firstPixel] = data[firstPixel + 1] = 0xFF;
    const Bitmap bitmap = Decode(data);
    ASSERT_FALSE(bitmap.IsEmpty()) << file;
    EXPECT_EQ(bitmap.pixels[6 * 13], 0xFFFFFFu) << file;
  }
}

// Indexes beyond the colour table the file declares come out black, not from bytes that
// happen to follow the table.
TEST(Bitmap, IndexBeyondTheColourTableIsBlack) {
  Bytes data = ReadFixture("p8.bmp");
  // Offset 46 is the info header's count of colours used. Setting it to 1 leaves only index 0 in
  // the table.
  SetLe32(&data, 46, 1);
  const Bitmap bitmap = Decode(data);
  ASSERT_FALSE(bitmap.IsEmpty());
  const std::vector<uint32_t> reference = Reference("p8.bmp");
  const size_t pixels = Le(data, 10, 4);
  for (size_t i = 0; i < reference.size(); ++i) {
    const size_t x = i % 13, y = i / 13;
    // At 8 bits, a 13-pixel row is padded to 16 bytes, and row y from the top is stored as row 6 -
    // y. The top row therefore starts at pixels + 96.
    const uint8_t index = data[pixels + (6 - y) * 16 + x];
    // Index 0 is still in the table and keeps its reference colour, while every other index must
    // decode as black.
    EXPECT_EQ(bitmap.pixels[i], index == 0 ? reference[i] : 0u) << x << "," << y;
  }
}

TEST(Bitmap, EveryCutShortFileIsEmpty) {
  for (const Variant& v : kVariants) {
    const Bytes data = ReadFixture(v.file);
    for (size_t size = 0; size < data.size(); ++size) {
      // An exact-size copy, so that the sanitizer sees any read past the end.
      const Bytes cut(data.begin(), data.begin() + size);
      // ImageMagick ends its RLE with end-of-line before end-of-bitmap: without the last
      // two bytes every row is still complete.
      const bool complete = std::string(v.file) == "rle8.bmp" && size + 2 >= data.size();
      EXPECT_EQ(Decode(cut).IsEmpty(), !complete) << v.file << " cut to " << size;
    }
  }
  // A null pointer with size 0 must also give an empty bitmap.
  EXPECT_TRUE(DecodeBmp(nullptr, 0).IsEmpty());
}

// One corruption: the fixture to damage, the byte offset, and the 32-bit value written there
// little-endian.
struct Damage {
  const char* what;
  const char* file;
  size_t offset;
  uint32_t value;
};

TEST(Bitmap, MalformedHeadersGiveAnEmptyBitmap) {
  // Worked sizes: rgb24.bmp is 54 header bytes plus 7 rows of 39 bytes padded to 40, or 334 bytes.
  // An offset of 334 therefore points at the end, and a height of 8 would need 320 pixel bytes
  // where 280 exist. In the core cases one 32-bit write covers width and height: 0x00070000 gives
  // width 0 and height 7. Height 4200000 at width 13 would make about 54.6 million pixels.
  // 0xFFFFFFF9 is height -7.
  const Damage cases[] = {
      {"magic BN", "rgb24.bmp", 0, 0x00014E42},
      {"magic MB", "rgb24.bmp", 0, 0x0001424D},
      {"pixel offset past the end", "rgb24.bmp", 10, 335},
      {"pixel offset at the end", "rgb24.bmp", 10, 334},
      {"pixel offset far away", "rgb24.bmp", 10, 0xFFFFFFFF},
      {"pixel offset inside the header", "rgb24.bmp", 10, 20},
      {"pixel offset inside the masks", "bf40_565.bmp", 10, 60},
      {"header size 0", "rgb24.bmp", 14, 0},
      {"header size 64", "rgb24.bmp", 14, 64},
      {"header size past the end", "rgb24.bmp", 14, 0xFFFFFFF0},
      {"width 0", "rgb24.bmp", 18, 0},
      {"negative width", "rgb24.bmp", 18, 0xFFFFFFF3},
      {"height 0", "rgb24.bmp", 22, 0},
      {"core width 0", "core24.bmp", 18, 0x00070000},
      {"core height 0", "core24.bmp", 18, 0x0000000D},
      {"huge", "rgb24.bmp", 18, 0x7FFFFFFF},
      {"huge top-down", "rgb24.bmp", 22, 0x80000000},
      {"RLE claiming 54 million pixels", "rle8.bmp", 22, 4200000},
      {"more pixels than the file holds", "rgb24.bmp", 22, 8},
      {"top-down RLE", "rle8.bmp", 22, 0xFFFFFFF9},
      // The depth field followed by the low half of the compression field.
      {"depth 0", "rgb24.bmp", 28, 0},
      {"depth 2", "rgb24.bmp", 28, 2},
      {"depth 33", "rgb24.bmp", 28, 33},
      {"RLE8 at 24 bits", "rgb24.bmp", 30, 1},
      {"RLE4 at 8 bits", "rle8.bmp", 30, 2},
      {"bit fields at 24 bits", "rgb24.bmp", 30, 3},
      {"JPEG", "rgb24.bmp", 30, 4},
      {"PNG", "rgb24.bmp", 30, 5},
  };
  for (const Damage& c : cases) {
    Bytes data = ReadFixture(c.file);
    // The undamaged fixture must decode first, so each empty result can only come from the single
    // change.
    ASSERT_FALSE(Decode(data).IsEmpty()) << c.file;
    SetLe32(&data, c.offset, c.value);
    EXPECT_TRUE(Decode(data).IsEmpty()) << c.what;
  }
}

}  // namespace
}  // namespace uninstall
