/*
 * Declares the FileSystem whose operations go straight to ANSI kernel32 and shell32 calls.
 */
#pragma once
#include "platform/files.h"

namespace uninstall {

// Files and folders through the ANSI kernel32 and shell32 calls.
class Win32FileSystem : public FileSystem {
 public:
  std::unique_ptr<ReadOnlyFile> OpenForReading(const std::string& path) override;
  bool IsExistingFile(const std::string& path) override;
  bool IsExistingPath(const std::string& path) override;
  bool CopyOver(const std::string& from, const std::string& to) override;
  void DeleteOneFile(const std::string& path) override;
  bool RemoveEmptyFolder(const std::string& path) override;
  // Deletes silently and without asking, and reports no result.
  void DeleteTreeThroughShell(const std::string& entry) override;
  // True for a missing path or a zero-size entry; false when the lookup fails for any other
  // reason.
  bool IsEmptyOrMissing(const std::string& path) override;
};

}  // namespace uninstall
