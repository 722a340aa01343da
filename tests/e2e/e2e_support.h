#pragma once
// Places, files, registry keys, programs and uninstall scripts for the end-to-end tests, which
// drive the real Uninstall.exe in the Wine prefix.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "support/script_text.h"

namespace e2e {

// The tree's folder of helpers (the folder of e2e_tests.exe), the tree's folder with
// Uninstall.exe, and the temporary folder; each with a trailing backslash. The environment
// variable UNINSTALL_E2E_TREE names another tree (the 32-bit one) for the first two.
std::string TestsFolder();
std::string BuildFolder();
std::string TempFolder();
// Whether the Uninstall.exe under test is a 32-bit program.
bool ProgramIs32Bit();

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
// Creates the file and every missing folder above it.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
void MakeFolders(const std::string& path);
// Removes a folder with everything in it.
void RemoveTree(const std::string& path);
// Copies a file, creating the target's folders; false when the source is missing.
bool CopyOver(const std::string& from, const std::string& to);
// Whether two paths name the same place: no case, '/' and '\' alike, trailing '\' ignored.
bool SamePath(std::string a, std::string b);
// The lines of a text file, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Registry values in scratch keys (HKCU) and in the font list (HKLM).
void SetRegistryText(HKEY root, const std::string& key, const std::string& name,
                     const std::string& value);
bool HasRegistryValue(HKEY root, const std::string& key, const std::string& name);
bool HasRegistryKey(HKEY root, const std::string& key);
void DeleteRegistryTree(HKEY root, const std::string& key);
constexpr char kFontListKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr char kScratchKey[] = "Software\\UninstallE2E";

// A program started by the test; a process still running at the end is stopped.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // `commandLine` as CreateProcessA takes it; `folder` the working folder.
  bool Start(const std::string& commandLine, const std::string& folder, HANDLE output = nullptr);
  // Takes over a handle opened elsewhere.
  void Adopt(HANDLE handle);
  HANDLE handle() const { return handle_; }
  DWORD id() const { return GetProcessId(handle_); }
  // The exit code once the process ended, STILL_ACTIVE after the timeout.
  DWORD WaitForExit(DWORD timeoutMs);

 private:
  HANDLE handle_ = nullptr;
};

// Runs a program to its end with its output into a string; gives its exit code (or
// STILL_ACTIVE when it did not end within the timeout).
DWORD RunToEnd(const std::string& commandLine, std::string* output, DWORD timeoutMs = 60000);

// An uninstall script with every setting present: every text of the window set, every switch
// off, no items.
class Script : public uninstall::test::ScriptText {
 public:
  explicit Script(const std::string& caption);
};

// Appends a trailer to a copy of the tree's Uninstall.exe: the script path and, when
// `bitmapFile` is not empty, the banner before it.
bool PackUninstaller(const std::string& target, const std::string& scriptPath,
                     const std::string& bitmapFile = std::string());
// A 24-bit BMP file: a horizontal gradient from blue to white.
std::string GradientBitmap(int width, int height);

// Milliseconds since some fixed moment, for the figures the tests print.
double NowMs();
// Prints a measurement and records it in the test's XML report.
void ReportTime(const std::string& name, double milliseconds);

}  // namespace e2e
