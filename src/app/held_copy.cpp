#include "app/held_copy.h"

#include <cstring>
#include <vector>

namespace uninstall {

bool SameBytes(ReadOnlyFile& first, ReadOnlyFile& second) {
  constexpr uint32_t kChunk = 64 * 1024;
  std::vector<char> a(kChunk);
  std::vector<char> b(kChunk);
  for (;;) {
    const uint32_t countA = first.Read(a.data(), kChunk);
    // Reads of a local file give whole chunks until the end, so equal files give equal counts.
    const uint32_t countB = second.Read(b.data(), kChunk);
    if (countA != countB || std::memcmp(a.data(), b.data(), countA) != 0) return false;
    if (countA == 0) return true;
  }
}

std::unique_ptr<ReadOnlyFile> CopyAndHold(FileSystem& files, const std::string& from,
                                          const std::string& to) {
  if (!files.CopyOver(from, to)) return nullptr;
  // Held before it is compared: whatever passes the comparison stays as it is.
  std::unique_ptr<ReadOnlyFile> held = files.OpenForReading(to);
  std::unique_ptr<ReadOnlyFile> original = files.OpenForReading(from);
  if (!held || !original || !SameBytes(*original, *held)) return nullptr;
  return held;
}

}  // namespace uninstall
