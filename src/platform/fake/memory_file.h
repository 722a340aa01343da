#pragma once
#include <cstring>
#include <string>

#include "platform/files.h"

namespace uninstall {

// A read-only file over bytes held in memory, with the moves and reads of the real one.
class MemoryFile : public ReadOnlyFile {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  bool SeekFromEnd(int32_t distance) override {
    const int64_t target = static_cast<int64_t>(bytes_.size()) + distance;
    if (target < 0) return false;
    position_ = static_cast<uint64_t>(target);
    return true;
  }
  uint32_t Read(void* buffer, uint32_t size) override {
    if (position_ >= bytes_.size()) return 0;
    const uint64_t available = bytes_.size() - position_;
    const uint32_t count = available < size ? static_cast<uint32_t>(available) : size;
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    reads++;
    return count;
  }
  int reads = 0;

 private:
  std::string bytes_;
  uint64_t position_ = 0;
};

}  // namespace uninstall
