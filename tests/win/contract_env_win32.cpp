/*
 * Provides the Win32 ContractEnv that MakeContractEnv hands to the shared contract tests. Each
 * instance makes a fresh scratch folder under the temporary folder, exposes the Win32 file system
 * and profile under test, and writes, reads and probes files with direct Win32 calls of its own.
 * RemoveTree clears the scratch folder twice: once before it is created, in case an earlier run
 * left one behind, and again in the destructor.
 */
#include <windows.h>

#include "contract/contract_env.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/profile_win32.h"

namespace uninstall {
namespace {

// Removes a folder and everything in it, read-only files included.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  // When the search fails, for example because the folder does not exist, the code goes straight
  // to RemoveDirectoryA, whose failure is ignored.
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      // Attributes are reset before deleting because a read-only file or folder refuses deletion.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // This runs only after the contents are gone, since RemoveDirectoryA removes nothing but empty
  // folders.
  RemoveDirectoryA(folder.c_str());
}

// A fresh folder under the temporary folder of the prefix for each test, removed afterwards.
class Win32ContractEnv : public ContractEnv {
 public:
  Win32ContractEnv() {
    // The static counter and the process id together make every environment's folder distinct; for
    // example, the second environment in process 412 gets "UninstallContract412_2".
    static int counter = 0;
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    scratch_ = std::string(temp) + "UninstallContract" + std::to_string(GetCurrentProcessId()) +
               "_" + std::to_string(++counter);
    RemoveTree(scratch_);
    CreateDirectoryA(scratch_.c_str(), nullptr);
  }
  ~Win32ContractEnv() override { RemoveTree(scratch_); }
  FileSystem& files() override { return files_; }
  Profile& profile() override { return profile_; }
  std::string Scratch() const override { return scratch_; }
  void AddFolder(const std::string& path) override { CreateDirectoryA(path.c_str(), nullptr); }
  void WriteBytes(const std::string& path, const std::string& bytes, bool readOnly) override {
    // Any read-only mark from an earlier call is cleared first so that CREATE_ALWAYS can replace
    // the file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be created is left out without a report; tests see this through ReadBytes
    // or Exists.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (readOnly) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  bool ReadBytes(const std::string& path, std::string* bytes) override {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char buffer[4096];
    DWORD count = 0;
    // The loop stops when ReadFile fails or reads zero bytes, which marks the end of the file.
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) {
      bytes->append(buffer, count);
    }
    CloseHandle(file);
    return true;
  }
  bool Exists(const std::string& path) override {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::string scratch_;
  Win32FileSystem files_;
  Win32Profile profile_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() { return std::make_unique<Win32ContractEnv>(); }

}  // namespace uninstall
