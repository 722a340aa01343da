#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/profile.h"

namespace uninstall {

// The ini reader on the script copy, with a current section. It keeps no copy of the file:
// every read goes to the file through the profile functions.
class ScriptReader {
 public:
  ScriptReader(Profile& profile, std::string path) : profile_(profile), path_(std::move(path)) {}
  void SelectSection(const std::string& section) { section_ = section; }
  const std::string& Section() const { return section_; }
  // The value of `key` in the current section; "" when missing or after Close.
  std::string Text(const std::string& key) const;
  int32_t Int(const std::string& key) const;
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }

 private:
  Profile& profile_;
  std::string path_;
  std::string section_;
  bool open_ = true;
};

}  // namespace uninstall
