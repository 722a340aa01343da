#include "platform/win32/profile_win32.h"

#include <windows.h>

namespace uninstall {
namespace {

constexpr DWORD kValueBufferSize = 4096;
constexpr DWORD kSectionBufferSize = 32767;

}  // namespace

std::string Win32Profile::ReadValue(const std::string& file, const std::string& section,
                                    const std::string& key) {
  std::string buffer(kValueBufferSize, '\0');
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", &buffer[0],
                                                kValueBufferSize, file.c_str());
  if (length == 0) return std::string();
  return std::string(buffer.c_str());
}

void Win32Profile::DeleteKey(const std::string& file, const std::string& section,
                             const std::string& key) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str());
}

std::vector<std::string> Win32Profile::SectionLines(const std::string& file,
                                                    const std::string& section) {
  std::string buffer(kSectionBufferSize, '\0');
  const DWORD length =
      GetPrivateProfileSectionA(section.c_str(), &buffer[0], kSectionBufferSize, file.c_str());
  std::vector<std::string> lines;
  if (length == 0) return lines;
  // Zero-terminated lines up to an empty one; the buffer's end bounds the walk all the same.
  size_t start = 0;
  while (start < buffer.size() && buffer[start] != '\0') {
    size_t end = buffer.find('\0', start);
    if (end == std::string::npos) end = buffer.size();
    lines.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void Win32Profile::DeleteSection(const std::string& file, const std::string& section) {
  WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str());
}

}  // namespace uninstall
