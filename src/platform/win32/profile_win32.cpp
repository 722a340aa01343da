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

bool Win32Profile::SectionHasLines(const std::string& file, const std::string& section) {
  // A buffer too small for every line still takes the first: the answer is its size less two.
  std::string buffer(kSectionBufferSize, '\0');
  const DWORD length =
      GetPrivateProfileSectionA(section.c_str(), &buffer[0], kSectionBufferSize, file.c_str());
  // Zero-terminated lines up to an empty one.
  return length != 0 && buffer[0] != '\0';
}

void Win32Profile::DeleteSection(const std::string& file, const std::string& section) {
  WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str());
}

}  // namespace uninstall
