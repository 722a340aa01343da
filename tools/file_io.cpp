/*
 * Reads and writes whole files through C stdio, and checks size and identity through
 * std::filesystem. Each function returns false on failure, with a message in *error that starts
 * with the path.
 */
#include "tools/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace uninstall::builder {
namespace {

// Must run right after the failing call, because errno describes only the latest failure.
std::string Reason() { return std::strerror(errno); }

}  // namespace

bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = "cannot read " + path + ": " + Reason();
    return false;
  }
  std::string content;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot read " + path;
    return false;
  }
  *bytes = std::move(content);
  return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot write " + path + ": " + Reason();
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose is checked as well, since buffered bytes may only reach the disk when the file is
  // closed.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  *error = "cannot write " + path + ": " + Reason();
  // A partly written file is deleted, so no truncated output is left behind.
  std::remove(path.c_str());
  return false;
}

bool FileSize(const std::string& path, uint64_t* size, std::string* error) {
  std::error_code code;
  const std::filesystem::path name(path);
  const std::filesystem::file_status status = std::filesystem::status(name, code);
  // status with an error code does not throw. For a missing path, both is_regular_file and exists
  // are false, so the message says "no such file"; a folder gets "not a file".
  if (!std::filesystem::is_regular_file(status)) {
    *error = "cannot read " + path + ": " +
             (std::filesystem::exists(status) ? "not a file" : "no such file");
    return false;
  }
  *size = std::filesystem::file_size(name, code);
  if (code) {
    *error = "cannot read " + path + ": " + code.message();
    return false;
  }
  return true;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  std::error_code code;
  // Any error from equivalent, such as a name with no file behind it, makes the answer false.
  return std::filesystem::equivalent(first, second, code) && !code;
}

}  // namespace uninstall::builder
