/*
 * Tests the trailer appended to the program image. ReadScriptPath reads the two-byte length at the
 * end of the file and the path bytes just before it. ReadHeaderBitmap reads the four-byte size
 * field in front of the path and copies that many bytes of BMP before the size field, calling the
 * pump after each read. The files are MemoryFile objects, which count reads, so each case can
 * check the exact number of reads and pumps. TrailerFits bounds the sizes a trailer may have.
 */
#include "script/trailer.h"

#include <gtest/gtest.h>

#include "platform/fake/memory_file.h"
#include "support/bmp_writer.h"

namespace uninstall {
namespace {

uint32_t ColourAt(int x, int y) {
  // Each channel is masked to a byte so every pixel gets a distinct, checkable colour; for example
  // (2, 1) gives 14, 3 and 3, that is 0x0E0303.
  return static_cast<uint32_t>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + y) & 0xFF));
}

// A 24-bit bottom-up BMP whose pixels ColourAt gives.
std::string Bmp24(int width, int height) { return test::Bmp24(width, height, ColourAt); }

void ExpectPixels(const Bitmap& bitmap, int width, int height) {
  ASSERT_EQ(bitmap.width, width);
  ASSERT_EQ(bitmap.height, height);
  // ASSERT stops at the first wrong pixel instead of reporting thousands.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(bitmap.pixels[y * width + x], ColourAt(x, y)) << x << "," << y;
    }
  }
}

// The start of a program image; the trailer reader never looks at it.
const std::string kProgram = "MZ" + std::string(4094, '\0');
// Exactly 39 characters, checked by the first test.
const std::string kPath39 = "C:\\Program Files\\Examples\\Uninstall.ini";

struct Pump {
  int calls = 0;
  std::function<void()> Function() {
    // Counts the calls so tests can check how often the copy handed control back.
    return [this] { calls++; };
  }
};

TEST(Trailer, ReadsThePathAndBitmapOfTheExample) {
  ASSERT_EQ(kPath39.size(), 39u);
  const std::string bmp = Bmp24(446, 58);
  ASSERT_EQ(bmp.size(), 77774u);
  const std::string trailer = TrailerBytes(bmp, kPath39);
  // The size field directly follows the BMP, and the trailer ends with the path length.
  EXPECT_EQ(trailer.substr(bmp.size(), 4), std::string("\xCE\x2F\x01\x00", 4));
  EXPECT_EQ(trailer.substr(trailer.size() - 2), std::string("\x27\x00", 2));

  MemoryFile file(kProgram + trailer);
  uint16_t length = 0;
  EXPECT_EQ(ReadScriptPath(&file, &length), kPath39);
  EXPECT_EQ(length, 39);
  Pump pump;
  ExpectPixels(ReadHeaderBitmap(&file, length, pump.Function()), 446, 58);
  // A bitmap smaller than one chunk takes one read, and so one pump.
  EXPECT_EQ(pump.calls, 1);
}

TEST(Trailer, ScriptPathCases) {
  // Ten bytes including a NUL, 0xFF, quotes and ini punctuation; the path comes back byte for
  // byte.
  const std::string anyBytes("\"\0\xFF\\ ;=[]", 10);
  const struct {
    const char* what;
    std::string file;
    std::string path;
    uint16_t length;
  } cases[] = {
      {"path only", kProgram + PathOnlyTrailerBytes(kPath39), kPath39, 39},
      {"any bytes", kProgram + PathOnlyTrailerBytes(anyBytes), anyBytes, 10},
      {"whole file is the trailer", PathOnlyTrailerBytes("x.ini"), "x.ini", 5},
      {"length 0", kProgram + std::string(2, '\0'), "", 0},
      {"no trailer, zero fill", kProgram, "", 0},
      {"no trailer, last bytes not zero", kProgram + "\xFF\xFF", "", 65535},
      {"length larger than the file", "abc" + std::string("\x10\x00", 2), "", 16},
      {"length fills the file", "abc" + std::string("\x03\x00", 2), "abc", 3},
      {"one byte past the start", "abc" + std::string("\x04\x00", 2), "", 4},
      // Too short to move back 2 bytes: the read starts at the beginning instead.
      {"one-byte file", "\x07", "", 7},
      {"empty file", "", "", 0},
  };
  for (const auto& c : cases) {
    MemoryFile file(c.file);
    // Starts at a value no case expects, so each case shows the length is always written.
    uint16_t length = 0xBEEF;
    EXPECT_EQ(ReadScriptPath(&file, &length), c.path) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
  }
}

TEST(Trailer, UnopenedFileGivesNothing) {
  uint16_t length = 0xBEEF;
  EXPECT_EQ(ReadScriptPath(nullptr, &length), "");
  // An unopened file reports length 0, and the bitmap read calls no pump.
  EXPECT_EQ(length, 0);
  Pump pump;
  EXPECT_TRUE(ReadHeaderBitmap(nullptr, 0, pump.Function()).IsEmpty());
  EXPECT_EQ(pump.calls, 0);
}

TEST(Trailer, BitmapThatCannotBeReadIsEmpty) {
  const std::string bmp = Bmp24(13, 7);
  const std::string path = "C:\\s.ini";
  const std::string tail = path + std::string("\x08\x00", 2);
  const struct {
    const char* what;
    std::string file;
    int pumpCalls;
  } cases[] = {
      // Size 0: one read of nothing, and its pump.
      {"size 0", kProgram + TrailerBytes("", path), 1},
      {"size before the start", "BM" + test::LittleEndian32(100) + tail, 0},
      {"size far before the start", kProgram + test::LittleEndian32(0x7FFFFF00) + tail, 0},
      // -(B + L + 6) does not fit 32 bits; cut to 32 bits it would land inside the trailer.
      {"size beyond 32-bit moves", kProgram + test::LittleEndian32(0xFFFFFFFF) + tail, 0},
      {"not a BMP", kProgram + TrailerBytes(std::string(100, 'x'), path), 1},
      {"BMP cut short", kProgram + TrailerBytes(bmp.substr(0, bmp.size() - 1), path), 1},
      {"no size field, zero fill read as size 0", kProgram + PathOnlyTrailerBytes(path), 1},
      {"file shorter than the size field", "\x01" + tail, 0},
  };
  for (const auto& c : cases) {
    MemoryFile file(c.file);
    uint16_t length = 0;
    ASSERT_EQ(ReadScriptPath(&file, &length), path) << c.what;
    Pump pump;
    // Reads made while reading the path are excluded from the counts.
    const int readsBefore = file.reads;
    EXPECT_TRUE(ReadHeaderBitmap(&file, length, pump.Function()).IsEmpty()) << c.what;
    EXPECT_EQ(pump.calls, c.pumpCalls) << c.what;
    // The size field, then one read per pump.
    EXPECT_EQ(file.reads - readsBefore, 1 + c.pumpCalls) << c.what;
  }
}

// The copy goes in chunks of at most 512 KiB with the pending messages processed after each.
TEST(Trailer, CopiesTheBitmapInChunks) {
  const std::string bmp = Bmp24(13, 7);
  const struct {
    uint32_t size;
    int chunks;
  } cases[] = {{524287, 1}, {524288, 1}, {524289, 2}, {3 * 524288 + 5, 4}};
  for (const auto& c : cases) {
    // Bytes after the pixel rows are not looked at by a BMP reader.
    const std::string padded = bmp + std::string(c.size - bmp.size(), '\x5A');
    MemoryFile file(kProgram + TrailerBytes(padded, kPath39));
    uint16_t length = 0;
    ReadScriptPath(&file, &length);
    const int readsBefore = file.reads;
    Pump pump;
    ExpectPixels(ReadHeaderBitmap(&file, length, pump.Function()), 13, 7);
    EXPECT_EQ(pump.calls, c.chunks) << c.size;
    EXPECT_EQ(file.reads - readsBefore, 1 + c.chunks) << c.size;  // the size field, then chunks
  }
}

TEST(Trailer, Fits) {
  // A trailer fits when the path length is at most 65535 and bitmap + path + 6 (four size bytes
  // and two length bytes) is at most 2^31; limit - 106 with 100 fits exactly, and limit - 105 is
  // one byte over.
  const uint64_t limit = uint64_t{1} << 31;
  EXPECT_TRUE(TrailerFits(0, 0));
  EXPECT_TRUE(TrailerFits(0, 65535));
  EXPECT_FALSE(TrailerFits(0, 65536));
  // These sizes only exist with a 64-bit size_t.
  if (sizeof(size_t) == 8) {
    EXPECT_TRUE(TrailerFits(static_cast<size_t>(limit - 6 - 100), 100));
    EXPECT_FALSE(TrailerFits(static_cast<size_t>(limit - 6 - 99), 100));
    EXPECT_FALSE(TrailerFits(SIZE_MAX, 10));
  }
}

}  // namespace
}  // namespace uninstall
