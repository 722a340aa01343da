#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/profile.h"

namespace uninstall {

// The ini reader on the script copy, with a current section. It keeps no copy of the file:
// every read goes to the file through the profile functions. It may hold the file open, so that
// no other process can change it while it is read; closing the reader lets the file go.
class ScriptReader {
 public:
  ScriptReader(Profile& profile, std::string path, std::unique_ptr<ReadOnlyFile> held = nullptr)
      : profile_(profile), path_(std::move(path)), held_(std::move(held)) {}
  void SelectSection(const std::string& section) { section_ = section; }
  const std::string& Section() const { return section_; }
  // The value of `key` in the current section; "" when missing or after Close.
  std::string Text(const std::string& key) const;
  int32_t Int(const std::string& key) const;
  void Close() {
    open_ = false;
    held_.reset();
  }
  bool IsOpen() const { return open_; }

 private:
  Profile& profile_;
  std::string path_;
  std::string section_;
  bool open_ = true;
  // The system's profile functions open the file for reading with read and write sharing
  // (Wine's and Windows' alike), which a handle that reads and shares reading admits; it keeps
  // out every writer, renamer and deleter.
  std::unique_ptr<ReadOnlyFile> held_;
};

}  // namespace uninstall
