#pragma once
// Prototype, for measurement only: the script file parsed once into memory and every later read
// of it answered from there; every other file still goes to the system's profile functions.
#include <string>
#include <unordered_map>

#include "platform/profile.h"

namespace uninstall {
namespace bench {

class CachedScriptProfile : public Profile {
 public:
  CachedScriptProfile(Profile& inner, const std::string& scriptPath);
  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key) override;
  void DeleteKey(const std::string& file, const std::string& section,
                 const std::string& key) override {
    inner_.DeleteKey(file, section, key);
  }
  bool SectionHasLines(const std::string& file, const std::string& section) override {
    return inner_.SectionHasLines(file, section);
  }
  void DeleteSection(const std::string& file, const std::string& section) override {
    inner_.DeleteSection(file, section);
  }

 private:
  Profile& inner_;
  std::string scriptPath_;
  std::unordered_map<std::string, std::string> values_;  // "section\nkey" in lower case
};

}  // namespace bench
}  // namespace uninstall
