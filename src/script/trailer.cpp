#include "script/trailer.h"

#include <vector>

#include "script/bitmap.h"

namespace uninstall {
namespace {

// A move or read on a file that could not be opened fails like one on a closed handle.
bool Seek(ReadOnlyFile* file, int64_t distanceFromEnd) {
  if (file == nullptr || distanceFromEnd < -static_cast<int64_t>(kMaxTrailerSize)) return false;
  return file->SeekFromEnd(static_cast<int32_t>(distanceFromEnd));
}

uint32_t Read(ReadOnlyFile* file, void* buffer, uint32_t size) {
  return file == nullptr || size == 0 ? 0 : file->Read(buffer, size);
}

// A little-endian number read into a zeroed field: a short read leaves the missing bytes 0.
uint32_t ReadNumber(ReadOnlyFile* file, uint32_t size) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  Read(file, bytes, size);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Every chunk is read and followed by a pump before the end is tested, so a size of 0 still
// makes one read of nothing and one pump. `file` is open: the move before the copy succeeded.
std::vector<uint8_t> CopyBitmapBytes(ReadOnlyFile& file, uint32_t size,
                                     const std::function<void()>& processPendingMessages) {
  std::vector<uint8_t> copy;
  const uint32_t chunk = size < kBitmapTransferSize ? size : kBitmapTransferSize;
  std::vector<uint8_t> transfer(chunk > 0 ? chunk : 1);
  uint32_t left = size;
  uint32_t got = 0;
  do {
    got = file.Read(transfer.data(), left < chunk ? left : chunk);
    copy.insert(copy.end(), transfer.begin(), transfer.begin() + got);
    left -= got;
    if (processPendingMessages) processPendingMessages();
  } while (left > 0 && got > 0);
  return copy;
}

void AppendNumber(std::string* bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string ReadScriptPath(ReadOnlyFile* file, uint16_t* length) {
  Seek(file, -2);
  *length = static_cast<uint16_t>(ReadNumber(file, 2));
  Seek(file, -(int64_t{*length} + 2));
  std::string path(*length, '\0');
  path.resize(Read(file, &path[0], *length));
  return path;
}

Bitmap ReadHeaderBitmap(ReadOnlyFile* file, uint16_t length,
                        const std::function<void()>& processPendingMessages) {
  Seek(file, -(int64_t{length} + 6));
  const uint32_t size = ReadNumber(file, 4);
  // When the bitmap cannot be reached, the bytes at the current position are the path's,
  // never a bitmap.
  if (!Seek(file, -(int64_t{size} + length + 6))) return Bitmap();
  const std::vector<uint8_t> copy = CopyBitmapBytes(*file, size, processPendingMessages);
  return DecodeBmp(copy.data(), copy.size());
}

bool TrailerFits(size_t bitmapSize, size_t pathSize) {
  return pathSize <= kMaxScriptPathSize && bitmapSize <= kMaxTrailerSize &&
         uint64_t{bitmapSize} + pathSize + 6 <= kMaxTrailerSize;
}

std::string TrailerBytes(const std::string& bitmapFile, const std::string& scriptPath) {
  std::string bytes = bitmapFile;
  AppendNumber(&bytes, static_cast<uint32_t>(bitmapFile.size()), 4);
  bytes += PathOnlyTrailerBytes(scriptPath);
  return bytes;
}

std::string PathOnlyTrailerBytes(const std::string& scriptPath) {
  std::string bytes = scriptPath;
  AppendNumber(&bytes, static_cast<uint32_t>(scriptPath.size()), 2);
  return bytes;
}

}  // namespace uninstall
