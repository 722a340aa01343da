#pragma once
#include <cstdint>
#include <string>

namespace uninstall::builder {

// Whole files in and out. Each gives false with a message naming the file on failure.
bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error);
// Writes the whole file; a file that could not be written completely is removed again.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string* error);
bool FileSize(const std::string& path, uint64_t* size, std::string* error);
// True when both names lead to the same existing file.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace uninstall::builder
