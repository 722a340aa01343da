#pragma once
#include "platform/profile.h"

namespace uninstall {

// The kernel32 profile functions, ANSI.
class Win32Profile : public Profile {
 public:
  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key) override;
  void DeleteKey(const std::string& file, const std::string& section,
                 const std::string& key) override;
  bool SectionHasLines(const std::string& file, const std::string& section) override;
  void DeleteSection(const std::string& file, const std::string& section) override;
};

}  // namespace uninstall
