#pragma once
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/profile.h"

namespace uninstall {

// A file system and a profile to test, with a fresh, empty scratch folder and the means to set up
// and inspect files behind their back. Helpers take full paths (see Path); the scratch folder and
// everything in it are gone when the environment is destroyed.
class ContractEnv {
 public:
  virtual ~ContractEnv() = default;
  virtual FileSystem& files() = 0;
  virtual Profile& profile() = 0;
  // The scratch folder, without a trailing backslash.
  virtual std::string Scratch() const = 0;
  std::string Path(const std::string& below) const { return Scratch() + "\\" + below; }
  // The folder's parent must exist.
  virtual void AddFolder(const std::string& path) = 0;
  // Creates or replaces a file in an existing folder, byte for byte.
  virtual void WriteBytes(const std::string& path, const std::string& bytes,
                          bool readOnly = false) = 0;
  // false when there is no file at `path`.
  virtual bool ReadBytes(const std::string& path, std::string* bytes) = 0;
  // A file or a folder.
  virtual bool Exists(const std::string& path) = 0;
};

// The fakes on the host, the system's files and profile functions on Windows.
std::unique_ptr<ContractEnv> MakeContractEnv();

}  // namespace uninstall
