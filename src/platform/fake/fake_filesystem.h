#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/files.h"

namespace uninstall {

// Files and folders in memory, keyed by Windows path: '/' and '\' alike, case-insensitive,
// relative paths resolved against `currentFolder`. Folders must be empty to be removed, drive
// roots and the current folder cannot be removed, read-only files cannot be deleted one by one
// and read-only folders cannot be removed (what is inside them can). A file opened for reading
// is held like the real one until it is destroyed: it cannot be replaced or deleted meanwhile,
// and its content is the file's at the moment it was opened.
class FakeFileSystem : public FileSystem {
 public:
  explicit FakeFileSystem(Trace* trace = nullptr)
      : trace_(trace), openCounts_(std::make_shared<std::map<std::string, int>>()) {}

  std::unique_ptr<ReadOnlyFile> OpenForReading(const std::string& path) override;
  bool IsExistingFile(const std::string& path) override;
  bool IsExistingPath(const std::string& path) override;
  bool CopyOver(const std::string& from, const std::string& to) override;
  void DeleteOneFile(const std::string& path) override;
  bool RemoveEmptyFolder(const std::string& path) override;
  void DeleteTreeThroughShell(const std::string& entry) override;
  bool IsEmptyOrMissing(const std::string& path) override;

  // Setting up and looking at the state. Adding creates the missing parent folders.
  void AddFolder(const std::string& path, bool readOnly = false);
  void AddFile(const std::string& path, const std::string& content = std::string(),
               bool readOnly = false);
  bool Exists(const std::string& path) const;
  bool IsFolder(const std::string& path) const;
  bool IsReadOnly(const std::string& path) const;
  // false when there is no file at `path`.
  bool ReadText(const std::string& path, std::string* content) const;
  // Creates or replaces a file's content; false when its folder does not exist.
  bool WriteText(const std::string& path, const std::string& content);
  // Every entry, by its full path as first written, sorted; folders end in '\'.
  std::vector<std::string> Listing() const;
  // Files opened for reading and not yet closed, all of them or those at `path`.
  int OpenFileCount() const;
  int OpenFileCount(const std::string& path) const;

  std::string currentFolder = "C:\\users\\root\\Temp";

 private:
  struct Entry {
    std::string path;  // as first written, normalised separators
    bool folder = false;
    bool readOnly = false;
    std::string content;
  };
  // The full, normalised path ("C:\A\B"), or "" for a path that names nothing (empty, "C:\").
  std::string Resolve(const std::string& path) const;
  static std::string Key(const std::string& full);
  bool HasChildren(const std::string& key) const;
  bool IsHeld(const std::string& path) const { return OpenFileCount(path) > 0; }
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }

  bool Fails(const char* function) { return InjectedFailure(trace_, function); }

  std::map<std::string, Entry> entries_;
  Trace* trace_;
  // Open files by key, shared with the open files, which may outlive this.
  std::shared_ptr<std::map<std::string, int>> openCounts_;
};

}  // namespace uninstall
