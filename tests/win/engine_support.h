#pragma once
#include <cstdint>
#include <string>

namespace uninstall {
namespace wintest {

// The folder of the test program, where the helper programs and libraries are built; with a
// trailing backslash.
std::string TestsFolder();

// A fresh folder under the temporary folder, removed with everything in it at the end. It holds
// a file of its own from the start, so a climb of emptied folders stops inside it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // The folder with a trailing backslash, or a path below it.
  std::string Path(const std::string& below = std::string()) const { return path_ + below; }

 private:
  std::string path_;
};

// Creates the file and every missing folder above it.
void WriteText(const std::string& path, const std::string& text, bool readOnly = false);
std::string ReadText(const std::string& path);
void MakeFolders(const std::string& path);
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
// Removes a folder with everything in it, read-only files included.
void RemoveTree(const std::string& path);
// Polls for a file for up to `milliseconds`.
bool WaitForFile(const std::string& path, uint32_t milliseconds);
// Copies a helper program or library from TestsFolder() to `target` (creating its folders).
bool CopyHelper(const std::string& name, const std::string& target);
// Whether a font face of this name is loaded now.
bool FontFaceIsLoaded(const std::string& face);
// Replaces every backslash with a slash.
std::string WithSlashes(std::string path);
// Compares paths as the system does: without case, '/' and '\' alike, no trailing backslash.
bool SamePath(std::string a, std::string b);

}  // namespace wintest
}  // namespace uninstall
