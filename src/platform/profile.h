#pragma once
#include <string>

namespace uninstall {

// The system's profile (ini) functions, ANSI. Off Windows, a reader and writer with the same rules.
class Profile {
 public:
  virtual ~Profile() = default;
  // GetPrivateProfileStringA with "" as default and a buffer of 4096 bytes: the buffer up to its
  // first NUL, so at most 4095 characters. Missing file, section or key read as "".
  virtual std::string ReadValue(const std::string& file, const std::string& section,
                                const std::string& key) = 0;
  // WritePrivateProfileStringA(section, key, NULL, file).
  virtual void DeleteKey(const std::string& file, const std::string& section,
                         const std::string& key) = 0;
  // GetPrivateProfileSectionA with a buffer of 32767 characters: true when the section still
  // has a line (an entry, or a line without "=").
  virtual bool SectionHasLines(const std::string& file, const std::string& section) = 0;
  // WritePrivateProfileStringA(section, NULL, NULL, file).
  virtual void DeleteSection(const std::string& file, const std::string& section) = 0;
};

}  // namespace uninstall
