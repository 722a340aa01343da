/*
 * Turns the bytes of a BMP file into a Bitmap of 0xRRGGBB pixels, stored top row first. ReadLayout
 * checks the headers and collects the dimensions, format, channel masks and the offsets of the
 * palette and pixels. ReadPalette then fills a 256-entry table. Either DecodeRows (uncompressed
 * and bit fields) or DecodeRle through an RleCanvas writes into a pixel vector of width times
 * height, zeroed beforehand. Any failed check returns an empty Bitmap, and width and height are
 * set only after decoding completes.
 */
#include "script/bitmap.h"

#include <array>

namespace uninstall {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// The bit-field masks of a 40-byte info header follow it directly, at byte 54 of the file.
constexpr uint64_t kMaskOffset = kFileHeaderSize + kInfoHeaderSize;

enum Compression : uint32_t { kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel: the lowest run of set bits of its mask.
struct Channel {
  int shift = 0;
  int bits = 0;
};

// Skips the clear bits below the mask, then counts the set ones, so mask 0x03E0 gives shift 5 and
// 5 bits; set bits above a gap are not counted.
Channel ChannelOf(uint32_t mask) {
  Channel channel;
  if (mask == 0) return channel;
  while (!(mask & 1u)) {
    mask >>= 1;
    channel.shift++;
  }
  while (mask & 1u) {
    mask >>= 1;
    channel.bits++;
  }
  return channel;
}

// Scales a channel to 8 bits by repeating its bits, so that full scale stays full scale.
uint32_t ChannelValue(uint32_t pixel, Channel channel) {
  if (channel.bits == 0) return 0;
  // A channel of 8 or more bits keeps only its top 8 bits.
  if (channel.bits >= 8) return (pixel >> (channel.shift + channel.bits - 8)) & 0xFFu;
  const uint32_t value = (pixel >> channel.shift) & ((1u << channel.bits) - 1u);
  uint32_t result = 0;
  // Example with 5 bits and value 22 (10110): at 3 gives 176, at -2 gives 5, so the result is 181;
  // full scale 31 gives 248 | 7 = 255.
  for (int at = 8 - channel.bits; at > -channel.bits; at -= channel.bits) {
    result |= at >= 0 ? value << at : value >> -at;
  }
  return result & 0xFFu;
}

struct Layout {
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;
  uint32_t bitCount = 0;
  uint32_t compression = kUncompressed;
  std::array<Channel, 3> channels;  // red, green, blue
  uint64_t paletteOffset = 0;
  uint64_t paletteEntries = 0;
  uint64_t paletteEntrySize = 4;
  uint64_t pixelOffset = 0;
};

bool IsKnownHeaderSize(uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

bool IsKnownFormat(const Layout& layout) {
  switch (layout.compression) {
    case kUncompressed:
      return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 ||
             layout.bitCount == 16 || layout.bitCount == 24 || layout.bitCount == 32;
    case kRle8:
      // RLE data is accepted only bottom-up, since the canvas always counts rows from the bottom.
      return layout.bitCount == 8 && !layout.topDown;
    case kRle4:
      return layout.bitCount == 4 && !layout.topDown;
    case kBitFields:
      return layout.bitCount == 16 || layout.bitCount == 32;
    default:
      return false;
  }
}

// Width, height, depth and compression from either header family; false for what no
// writer produces (zero or negative width, zero height, unknown combinations).
bool ReadDimensions(const uint8_t* data, uint32_t headerSize, Layout* layout,
                    uint32_t* colorsUsed) {
  const uint8_t* header = data + kFileHeaderSize;
  int64_t width = 0;
  int64_t height = 0;
  if (headerSize == kCoreHeaderSize) {
    // Core headers store 16-bit unsigned sizes, so their height is never negative; their palette
    // entries have 3 bytes instead of 4.
    width = Le16(header + 4);
    height = Le16(header + 6);
    layout->bitCount = Le16(header + 10);
    layout->paletteEntrySize = 3;
  } else {
    // The sign of an info header's height chooses the row order: a negative height means the first
    // stored row is the top one.
    width = static_cast<int32_t>(Le32(header + 4));
    height = static_cast<int32_t>(Le32(header + 8));
    layout->bitCount = Le16(header + 14);
    layout->compression = Le32(header + 16);
    *colorsUsed = Le32(header + 32);
  }
  if (width <= 0 || height == 0) return false;
  layout->topDown = height < 0;
  layout->width = static_cast<uint32_t>(width);
  layout->height = static_cast<uint32_t>(height < 0 ? -height : height);
  // Done in 64 bits so the product cannot wrap: 4096 x 4096 passes, 4097 x 4096 does not.
  if (uint64_t{layout->width} * layout->height > kMaxBitmapPixels) return false;
  return IsKnownFormat(*layout);
}

// The channel masks: in or right after the info header for bit fields, fixed otherwise.
bool ReadMasks(const uint8_t* data, size_t size, Layout* layout) {
  uint32_t masks[3] = {0xFF0000u, 0xFF00u, 0xFFu};
  if (layout->compression == kBitFields) {
    // Larger headers hold the masks inside themselves at the same place, which the header size
    // check in ReadLayout already covers.
    if (size < kMaskOffset + 12) return false;
    for (int i = 0; i < 3; ++i) masks[i] = Le32(data + kMaskOffset + 4 * i);
  } else if (layout->bitCount == 16) {
    // 16-bit pixels without bit fields use 5 bits per channel.
    masks[0] = 0x7C00u;
    masks[1] = 0x03E0u;
    masks[2] = 0x001Fu;
  }
  for (int i = 0; i < 3; ++i) layout->channels[i] = ChannelOf(masks[i]);
  return true;
}

bool ReadLayout(const uint8_t* data, size_t size, Layout* layout) {
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t headerSize = Le32(data + kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize) || size < kFileHeaderSize + headerSize) return false;
  uint32_t colorsUsed = 0;
  if (!ReadDimensions(data, headerSize, layout, &colorsUsed)) return false;
  if (!ReadMasks(data, size, layout)) return false;

  layout->paletteOffset = kFileHeaderSize + headerSize;
  // Only a 40-byte header is followed by separate masks that the palette must come after.
  if (headerSize == kInfoHeaderSize && layout->compression == kBitFields) {
    layout->paletteOffset += 12;
  }
  layout->pixelOffset = Le32(data + 10);
  // The pixel offset read from the file must lie between the palette start and the end of the
  // data. This also keeps later subtractions of pixelOffset from size from wrapping.
  if (layout->pixelOffset < layout->paletteOffset || layout->pixelOffset > size) return false;
  if (layout->bitCount <= 8) {
    // A colour table never reaches into the pixels, whatever its count claims.
    const uint64_t full = uint64_t{1} << layout->bitCount;
    // Example: an 8-bit image with its palette at 54 and pixels at 1078 has room for 256 entries
    // of 4 bytes; with pixels at 118, only 16 entries are read.
    const uint64_t room = (layout->pixelOffset - layout->paletteOffset) / layout->paletteEntrySize;
    uint64_t entries = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    layout->paletteEntries = entries < room ? entries : room;
  }
  return true;
}

// Always 256 entries: indexes beyond the file's table stay black.
std::array<uint32_t, 256> ReadPalette(const uint8_t* data, const Layout& layout) {
  // Zero-initialised, so indexes beyond paletteEntries give black; deeper formats leave
  // paletteEntries at 0 and never use the table.
  std::array<uint32_t, 256> palette{};
  for (uint64_t i = 0; i < layout.paletteEntries; ++i) {
    const uint8_t* entry = data + layout.paletteOffset + i * layout.paletteEntrySize;
    palette[i] =
        (static_cast<uint32_t>(entry[2]) << 16) | (static_cast<uint32_t>(entry[1]) << 8) | entry[0];
  }
  return palette;
}

uint32_t FromChannels(uint32_t pixel, const Layout& layout) {
  return (ChannelValue(pixel, layout.channels[0]) << 16) |
         (ChannelValue(pixel, layout.channels[1]) << 8) | ChannelValue(pixel, layout.channels[2]);
}

uint32_t PixelOfRow(const uint8_t* row, uint32_t x, const Layout& layout,
                    const std::array<uint32_t, 256>& palette) {
  switch (layout.bitCount) {
    case 1:
      // The most significant bit comes first: x = 9 reads byte 1, bit 6.
      return palette[(row[x / 8] >> (7 - x % 8)) & 1u];
    case 4:
      return palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu];
    case 8:
      return palette[row[x]];
    case 16:
      return FromChannels(Le16(row + 2 * x), layout);
    case 24:
      return (static_cast<uint32_t>(row[3 * x + 2]) << 16) |
             (static_cast<uint32_t>(row[3 * x + 1]) << 8) | row[3 * x];
    default:
      return FromChannels(Le32(row + 4 * x), layout);
  }
}

bool DecodeRows(const uint8_t* data, size_t size, const Layout& layout,
                const std::array<uint32_t, 256>& palette, Bitmap* bitmap) {
  // Rows are padded to whole 32-bit words: width 3 at 24 bits gives 72 bits, rounded up to 12
  // bytes.
  const uint64_t stride = (uint64_t{layout.width} * layout.bitCount + 31) / 32 * 4;
  if (stride * layout.height > size - layout.pixelOffset) return false;
  for (uint32_t y = 0; y < layout.height; ++y) {
    const uint8_t* row = data + layout.pixelOffset + stride * y;
    // In bottom-up files the first stored row goes to the last output row.
    const uint32_t target = layout.topDown ? y : layout.height - 1 - y;
    uint32_t* out = bitmap->pixels.data() + uint64_t{target} * layout.width;
    for (uint32_t x = 0; x < layout.width; ++x) out[x] = PixelOfRow(row, x, layout, palette);
  }
  return true;
}

// Writes palette indexes at a position counted from the bottom-left corner; whatever falls
// outside the picture is dropped.
class RleCanvas {
 public:
  RleCanvas(const Layout& layout, const std::array<uint32_t, 256>& palette, Bitmap* bitmap)
      : layout_(layout), palette_(palette), bitmap_(bitmap) {}
  // Puts outside the picture are dropped but still advance x, so the indexes that follow land in
  // their right columns.
  void Put(uint8_t index) {
    if (x < layout_.width && y < layout_.height) {
      const uint64_t row = layout_.height - 1 - y;
      bitmap_->pixels[row * layout_.width + x] = palette_[index];
    }
    x++;
  }
  // Set once a delta or end-of-line moves y beyond the last row; DecodeRle stops there.
  bool PastTheTop() const { return y >= layout_.height; }
  uint64_t x = 0;
  uint64_t y = 0;

 private:
  // These are references, so the canvas must not outlive the layout and palette it was built from;
  // DecodeBmp keeps all three as locals.
  const Layout& layout_;
  const std::array<uint32_t, 256>& palette_;
  Bitmap* bitmap_;
};

// The i-th index of a run: its byte for RLE8; for RLE4 its two nibbles in turn, high first.
uint8_t RunIndex(uint8_t value, uint32_t i, bool fourBit) {
  if (!fourBit) return value;
  return static_cast<uint8_t>(i % 2 ? value & 0xFu : value >> 4);
}

// The i-th index of literal bytes: a byte each for RLE8, a nibble each for RLE4.
uint8_t LiteralIndex(const uint8_t* bytes, uint32_t i, bool fourBit) {
  return fourBit ? RunIndex(bytes[i / 2], i, true) : bytes[i];
}

// Runs, end-of-line, delta and literal escapes until end-of-bitmap or past the last row;
// data that ends before either is a cut-short file.
bool DecodeRle(const uint8_t* data, size_t size, const Layout& layout, RleCanvas* canvas) {
  const bool fourBit = layout.compression == kRle4;
  uint64_t at = layout.pixelOffset;
  while (!canvas->PastTheTop()) {
    // at never exceeds size here, because every advance is checked, so the subtraction cannot
    // wrap.
    if (size - at < 2) return false;
    const uint32_t count = data[at];
    const uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      // A run that crosses the right edge is clipped: with width 10, x = 8 and count 5, two
      // indexes are drawn and x ends at 13.
      const uint64_t room = canvas->x < layout.width ? layout.width - canvas->x : 0;
      const uint32_t drawn = room < count ? static_cast<uint32_t>(room) : count;
      for (uint32_t i = 0; i < drawn; ++i) canvas->Put(RunIndex(value, i, fourBit));
      canvas->x += count - drawn;
    } else if (value == 0) {
      // End of line: the next row up, back at column 0.
      canvas->x = 0;
      canvas->y++;
    } else if (value == 1) {
      // End of bitmap: pixels never written keep the 0 from DecodeBmp's fill, which is black.
      return true;
    } else if (value == 2) {
      if (size - at < 2) return false;
      // Delta: moves right and up by the next two bytes without drawing anything.
      canvas->x += data[at];
      canvas->y += data[at + 1];
      at += 2;
    } else {
      // Here value counts indexes, not bytes: an RLE4 literal of 5 indexes takes 3 bytes, padded
      // to 4.
      const uint64_t bytes = fourBit ? (value + 1u) / 2 : value;
      if (size - at < bytes) return false;
      for (uint32_t i = 0; i < value; ++i) canvas->Put(LiteralIndex(data + at, i, fourBit));
      at += bytes + bytes % 2;  // literals are padded to a 16-bit boundary
      if (at > size) return false;
    }
  }
  return true;
}

}  // namespace

Bitmap DecodeBmp(const uint8_t* data, size_t size) {
  Layout layout;
  // A null pointer or any layout failure gives the empty Bitmap before any allocation.
  if (data == nullptr || !ReadLayout(data, size, &layout)) return Bitmap();
  const std::array<uint32_t, 256> palette = ReadPalette(data, layout);
  Bitmap bitmap;
  // The fill with 0 makes every pixel that the RLE data skips black.
  bitmap.pixels.assign(uint64_t{layout.width} * layout.height, 0u);
  bool complete = false;
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    RleCanvas canvas(layout, palette, &bitmap);
    complete = DecodeRle(data, size, layout, &canvas);
  } else {
    complete = DecodeRows(data, size, layout, palette, &bitmap);
  }
  if (!complete) return Bitmap();
  // The dimensions are set only on success, so a failed decode can never report a size with no
  // pixels.
  bitmap.width = static_cast<int32_t>(layout.width);
  bitmap.height = static_cast<int32_t>(layout.height);
  return bitmap;
}

}  // namespace uninstall
