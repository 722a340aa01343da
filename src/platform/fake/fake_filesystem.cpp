/*
 * Keeps files and folders as entries in the sorted `entries_` map. Each call turns its path into a
 * full normalised form with `Resolve`, then into an upper-case key with `Key`, so everything below
 * a folder lies in one run of keys after "KEY\". Calls that stand for system functions record
 * themselves on the trace and can be made to fail through `InjectedFailure`. Open files are
 * counted in a map shared with each `FakeFile`, and `IsHeld` reads those counts to refuse copying
 * onto, or deleting, a file that is still open.
 */
#include "platform/fake/fake_filesystem.h"

#include <algorithm>

#include "platform/fake/memory_file.h"
#include "text/ascii.h"

namespace uninstall {
namespace {

// `Normalise` returns just the drive, such as "C:", when no parts are left, so this is what a
// drive root resolves to; roots never get an entry.
bool IsRoot(const std::string& full) { return full.size() == 2 && full[1] == ':'; }

// Splits `rest` on backslashes and rebuilds the drive plus "\part" for each kept part. Empty parts
// and "." are dropped, and ".." drops the last kept part but never climbs above the drive.
// Example: ("C:", "\a\.\b\..\c") gives "C:\a\c".
std::string Normalise(const std::string& drive, const std::string& rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The `<=` lets a trailing empty part be visited; `start` reaches size()+1 after the last part,
  // which ends the loop.
  while (start <= rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string full = drive;
  for (const auto& part : parts) full += "\\" + part;
  return full;
}

// An open handle on a file's bytes: counted while open; with a trace, moves and reads can fail.
class FakeFile : public ReadOnlyFile {
 public:
  // The shared_ptr keeps the count map alive even if this file outlives the FakeFileSystem that
  // opened it.
  FakeFile(std::string bytes, Trace* trace, std::shared_ptr<std::map<std::string, int>> open,
           std::string key)
      : file_(std::move(bytes)), trace_(trace), open_(std::move(open)), key_(std::move(key)) {
    ++(*open_)[key_];
  }
  ~FakeFile() override {
    // The key is erased at zero, so the map holds only open files and `OpenFileCount(path)` falls
    // back to 0.
    if (--(*open_)[key_] == 0) open_->erase(key_);
  }
  FakeFile(const FakeFile&) = delete;
  FakeFile& operator=(const FakeFile&) = delete;
  bool SeekFromEnd(int32_t distance) override {
    // The injected failure is checked first, so a failed seek never moves the position.
    return !InjectedFailure(trace_, "SetFilePointer") && file_.SeekFromEnd(distance);
  }
  // A failed read is a short one: it delivers half of what was asked.
  uint32_t Read(void* buffer, uint32_t size) override {
    if (InjectedFailure(trace_, "ReadFile")) return file_.Read(buffer, size / 2);
    return file_.Read(buffer, size);
  }

 private:
  // Holds the content as copied at open, so later writes to the entry do not change what this
  // handle reads.
  MemoryFile file_;
  Trace* trace_;
  std::shared_ptr<std::map<std::string, int>> open_;
  std::string key_;
};

}  // namespace

std::string FakeFileSystem::Resolve(const std::string& path) const {
  if (path.empty()) return std::string();
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  std::string current = currentFolder;
  std::replace(current.begin(), current.end(), '/', '\\');
  if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') return Normalise("\\", p.substr(1));
  if (p.size() >= 2 && p[1] == ':') {
    const std::string drive = p.substr(0, 2);
    if (p.size() > 2 && p[2] == '\\') return Normalise(drive, p.substr(2));
    // Drive-relative ("C:" or "C:x"): against the current folder when it is on that drive.
    const bool sameDrive = Key(current.substr(0, 2)) == Key(drive);
    return Normalise(drive, (sameDrive ? current.substr(2) : std::string()) + "\\" + p.substr(2));
  }
  // `p` is not empty here, so `p[0]` is in range.
  if (p[0] == '\\') return Normalise(current.substr(0, 2), p);
  return Normalise(current.substr(0, 2), current.substr(2) + "\\" + p);
}

std::string FakeFileSystem::Key(const std::string& full) { return UpperAscii(full); }

bool FakeFileSystem::HasChildren(const std::string& key) const {
  // In the ordered map, the first key at or after "KEY\" has that prefix exactly when something
  // lies below `key`; the trailing backslash keeps a sibling such as "C:\AB" from counting for
  // "C:\A".
  auto it = entries_.lower_bound(key + "\\");
  return it != entries_.end() && it->first.compare(0, key.size() + 1, key + "\\") == 0;
}

std::unique_ptr<ReadOnlyFile> FakeFileSystem::OpenForReading(const std::string& path) {
  Record("open " + path);
  std::string content;
  // `ReadText` refuses missing paths and folders, so neither can be opened.
  if (Fails("CreateFileA") || !ReadText(path, &content)) return nullptr;
  return std::make_unique<FakeFile>(content, trace_, openCounts_, Key(Resolve(path)));
}

bool FakeFileSystem::IsExistingFile(const std::string& path) {
  return !Fails("GetFileAttributesA") && Exists(path) && !IsFolder(path);
}

bool FakeFileSystem::IsExistingPath(const std::string& path) {
  return !Fails("GetFileAttributesA") && Exists(path);
}

bool FakeFileSystem::CopyOver(const std::string& from, const std::string& to) {
  Record("copy " + from + " " + to);
  if (Fails("CopyFileA")) return false;
  std::string content;
  // A missing or folder source fails before the target is looked at; a folder target or an open
  // target refuses the copy.
  if (!ReadText(from, &content) || IsFolder(to) || IsHeld(to)) return false;
  const std::string target = Key(Resolve(to));
  auto it = entries_.find(target);
  if (it != entries_.end() && it->second.readOnly) return false;
  // Copying a file onto itself fails, as the system's copy does.
  if (target == Key(Resolve(from))) return false;
  // `WriteText` also refuses when the target's folder does not exist or the target is a root.
  return WriteText(to, content);
}

void FakeFileSystem::DeleteOneFile(const std::string& path) {
  Record("delete " + path);
  if (Fails("DeleteFileA")) return;
  auto it = entries_.find(Key(Resolve(path)));
  // Every refusal is silent: a missing entry, a folder, a read-only file or an open file leaves
  // the entries unchanged.
  if (it == entries_.end() || it->second.folder || it->second.readOnly || IsHeld(path)) return;
  entries_.erase(it);
}

bool FakeFileSystem::RemoveEmptyFolder(const std::string& path) {
  const std::string full = Resolve(path);
  const std::string key = Key(full);
  auto it = entries_.find(key);
  // `Fails` comes first, so each call takes an injected failure whatever the path. The current
  // folder is compared by key, so a difference in case still protects it.
  const bool ok = !Fails("RemoveDirectoryA") && !full.empty() && !IsRoot(full) &&
                  key != Key(Resolve(currentFolder)) && it != entries_.end() && it->second.folder &&
                  !it->second.readOnly && !HasChildren(key);
  if (ok) entries_.erase(it);
  // Recorded after the decision, so the trace shows the outcome.
  Record("rmdir " + path + (ok ? " ok" : " fail"));
  return ok;
}

void FakeFileSystem::DeleteTreeThroughShell(const std::string& entry) {
  Record("tree " + entry);
  if (Fails("SHFileOperationA")) return;
  const std::string full = Resolve(entry);
  if (full.empty() || IsRoot(full)) return;
  const std::string key = Key(full);
  // Removes the entry itself, then the run of keys under "KEY\". Read-only and open entries below
  // go too; `erase` returns the next iterator, so the loop advances safely.
  entries_.erase(key);
  for (auto it = entries_.lower_bound(key + "\\");
       it != entries_.end() && it->first.compare(0, key.size() + 1, key + "\\") == 0;) {
    it = entries_.erase(it);
  }
}

bool FakeFileSystem::IsEmptyOrMissing(const std::string& path) {
  Record("size " + path);
  if (Fails("FindFirstFileA")) return false;
  auto it = entries_.find(Key(Resolve(path)));
  // A folder counts as empty. An injected failure answers false, that is, "not empty".
  return it == entries_.end() || it->second.folder || it->second.content.empty();
}

void FakeFileSystem::AddFolder(const std::string& path, bool readOnly) {
  const std::string full = Resolve(path);
  if (full.empty() || IsRoot(full)) return;
  const size_t slash = full.rfind('\\');
  // `slash > 2` stops at the drive: for "C:\a" the slash is at 2 and no parent is added. Ancestors
  // are created first by recursion, and always as not read-only.
  if (slash != std::string::npos && slash > 2) AddFolder(full.substr(0, slash));
  Entry& entry = entries_[Key(full)];
  // Only the first spelling is kept, so `Listing` shows the case the path was first given in.
  if (entry.path.empty()) entry.path = full;
  entry.folder = true;
  // Adding a folder again can make it read-only, but never clears the flag.
  entry.readOnly = entry.readOnly || readOnly;
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& content, bool readOnly) {
  const std::string full = Resolve(path);
  const size_t slash = full.rfind('\\');
  if (slash != std::string::npos && slash > 2) AddFolder(full.substr(0, slash));
  WriteText(full, content);
  // Set after `WriteText`, which does not touch the flag. Unlike folders, re-adding a file
  // replaces its flag rather than keeping an earlier true.
  entries_[Key(full)].readOnly = readOnly;
}

bool FakeFileSystem::Exists(const std::string& path) const {
  const std::string full = Resolve(path);
  // Roots have no entry but always exist.
  return IsRoot(full) || entries_.count(Key(full)) > 0;
}

bool FakeFileSystem::IsFolder(const std::string& path) const {
  const std::string full = Resolve(path);
  auto it = entries_.find(Key(full));
  return IsRoot(full) || (it != entries_.end() && it->second.folder);
}

bool FakeFileSystem::IsReadOnly(const std::string& path) const {
  auto it = entries_.find(Key(Resolve(path)));
  return it != entries_.end() && it->second.readOnly;
}

bool FakeFileSystem::ReadText(const std::string& path, std::string* content) const {
  auto it = entries_.find(Key(Resolve(path)));
  if (it == entries_.end() || it->second.folder) return false;
  *content = it->second.content;
  return true;
}

bool FakeFileSystem::WriteText(const std::string& path, const std::string& content) {
  const std::string full = Resolve(path);
  const size_t slash = full.rfind('\\');
  // A path without a backslash after resolving has no folder to write into.
  if (full.empty() || IsRoot(full) || slash == std::string::npos) return false;
  const std::string folder = full.substr(0, slash);
  auto parent = entries_.find(Key(folder));
  // A file directly under a drive root needs no parent entry.
  if (!IsRoot(folder) && (parent == entries_.end() || !parent->second.folder)) return false;
  Entry& entry = entries_[Key(full)];
  // A folder's entry is never turned into a file.
  if (entry.folder) return false;
  if (entry.path.empty()) entry.path = full;
  entry.content = content;
  return true;
}

int FakeFileSystem::OpenFileCount() const {
  int count = 0;
  // Sums the counts of every open key, so a file opened twice counts twice.
  for (const auto& [key, open] : *openCounts_) count += open;
  return count;
}

int FakeFileSystem::OpenFileCount(const std::string& path) const {
  auto it = openCounts_->find(Key(Resolve(path)));
  return it == openCounts_->end() ? 0 : it->second;
}

std::vector<std::string> FakeFileSystem::Listing() const {
  std::vector<std::string> listing;
  for (const auto& [key, entry] : entries_)
    listing.push_back(entry.path + (entry.folder ? "\\" : ""));
  std::sort(listing.begin(), listing.end());
  return listing;
}

}  // namespace uninstall
