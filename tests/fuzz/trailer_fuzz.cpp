#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fake/memory_file.h"
#include "script/bitmap.h"
#include "script/trailer.h"

// The input is a whole program file: read its script path, then its banner, the way start-up
// does; and the same bytes as a BMP file on their own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uninstall::MemoryFile file(std::string(reinterpret_cast<const char*>(data), size));
  uint16_t length = 0;
  uninstall::ReadScriptPath(&file, &length);
  int pumps = 0;
  const uninstall::Bitmap banner =
      uninstall::ReadHeaderBitmap(&file, length, [&pumps] { pumps++; });
  if (!banner.IsEmpty() && banner.pixels.size() != static_cast<size_t>(banner.width) *
                                                       static_cast<size_t>(banner.height)) {
    __builtin_trap();
  }
  const uninstall::Bitmap direct = uninstall::DecodeBmp(data, size);
  if (!direct.IsEmpty() && direct.pixels.size() != static_cast<size_t>(direct.width) *
                                                       static_cast<size_t>(direct.height)) {
    __builtin_trap();
  }
  return 0;
}
