#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace uninstall {

// A file opened for reading (the program's own file, for its trailer). Destroying it closes it.
class ReadOnlyFile {
 public:
  virtual ~ReadOnlyFile() = default;
  // SetFilePointer with FILE_END: moves to `distance` bytes from the end (negative: before it).
  // A move before the start of the file fails and leaves the position unchanged.
  virtual bool SeekFromEnd(int32_t distance) = 0;
  // ReadFile at the current position; gives the number of bytes read (0 at the end or on failure).
  virtual uint32_t Read(void* buffer, uint32_t size) = 0;
};

// Files and folders, as the program uses them. Paths are ANSI byte strings passed unchanged.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // CreateFileA(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL); null when
  // the file cannot be opened. While it is open nobody can write, rename or delete the file,
  // since no write or delete sharing is granted; others may still open it for reading.
  virtual std::unique_ptr<ReadOnlyFile> OpenForReading(const std::string& path) = 0;
  // GetFileAttributesA: true when something exists at `path` and it is not a folder.
  virtual bool IsExistingFile(const std::string& path) = 0;
  // GetFileAttributesA: true when a file or a folder exists at `path`.
  virtual bool IsExistingPath(const std::string& path) = 0;
  // CopyFileA with overwriting allowed; true when the copy was made.
  virtual bool CopyOver(const std::string& from, const std::string& to) = 0;
  // DeleteFileA; the result is not looked at.
  virtual void DeleteOneFile(const std::string& path) = 0;
  // RemoveDirectoryA: succeeds only for an existing, empty folder that may be removed.
  virtual bool RemoveEmptyFolder(const std::string& path) = 0;
  // SHFileOperationA FO_DELETE, flags FOF_SILENT | FOF_NOCONFIRMATION (0x14), no owner window.
  // `entry` is the one path of the double-zero-terminated source list (may be empty).
  virtual void DeleteTreeThroughShell(const std::string& entry) = 0;
  // FindFirstFileA / FindClose: true when the entry's 64-bit size is 0, and when no entry is found
  // (nothing at the path, or a folder of the path missing). False when the lookup failed
  // otherwise: the entry may exist with any size.
  virtual bool IsEmptyOrMissing(const std::string& path) = 0;
};

}  // namespace uninstall
