/*
 * Shared plumbing for the end-to-end tests. Program and helper paths come from UNINSTALL_E2E_TREE
 * when it is set, otherwise from this test program's folder and its parent. File, folder and
 * registry helpers use narrow Win32 and C calls and ignore most failures. Process owns one child
 * handle and ends a still-running child when destroyed; RunToEnd uses it to capture a command's
 * output in a temp file. Script fills every setting with a base value, and PackUninstaller appends
 * trailer bytes to the program from the build folder.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "script/settings.h"
#include "script/trailer.h"
#include "support/bmp_writer.h"

namespace e2e {

namespace {

// The tree named by UNINSTALL_E2E_TREE (a Windows path), where a 64-bit driver takes the
// program and helpers of the 32-bit tree; empty when not set.
std::string ChosenTree() {
  char path[MAX_PATH] = {};
  // The result is the length without terminator on success, or the needed size (MAX_PATH or more)
  // when the value is too long, which gives an empty tree.
  const DWORD length = GetEnvironmentVariableA("UNINSTALL_E2E_TREE", path, MAX_PATH);
  std::string folder(path, length < MAX_PATH ? length : 0);
  // So callers can append names: C:\tree becomes C:\tree\.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

std::string TestsFolder() {
  const std::string tree = ChosenTree();
  if (!tree.empty()) return tree + "tests\\";
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program(path, length);
  // Keeps the trailing backslash of this program's folder.
  return program.substr(0, program.find_last_of('\\') + 1);
}

std::string BuildFolder() {
  const std::string tree = ChosenTree();
  if (!tree.empty()) return tree;
  char full[MAX_PATH] = {};
  GetFullPathNameA((TestsFolder() + "..\\").c_str(), MAX_PATH, full, nullptr);
  std::string folder = full;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

bool ProgramIs32Bit() {
  // The machine field of the PE header, which the DOS header's last field points to.
  const std::string program = ReadFile(BuildFolder() + "Uninstall.exe");
  // 0x40 bytes cover the DOS header, whose field at 0x3C is the PE header offset.
  if (program.size() < 0x40) return false;
  uint32_t peOffset = 0;
  std::memcpy(&peOffset, program.data() + 0x3C, sizeof peOffset);
  if (program.size() < size_t{peOffset} + 6) return false;
  uint16_t machine = 0;
  // The machine field sits 4 bytes past the PE signature; a missing or short file reads as not
  // 32-bit.
  std::memcpy(&machine, program.data() + peOffset + 4, sizeof machine);
  return machine == IMAGE_FILE_MACHINE_I386;
}

std::string TempFolder() {
  char path[MAX_PATH + 1] = {};
  std::string folder(path, GetTempPathA(sizeof path, path));
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void MakeFolders(const std::string& path) {
  // Starts at index 3 to skip a drive root such as C:\; for C:\a\b it creates C:\a, then C:\a\b.
  // Errors, such as a folder that already exists, are ignored.
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryA(path.c_str(), nullptr);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  MakeFolders(path.substr(0, path.find_last_of('\\')));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  // A missing file reads as empty, just like an empty file.
  if (!file) return bytes;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, got);
  }
  std::fclose(file);
  return bytes;
}

void RemoveTree(const std::string& path) {
  if (!Exists(path)) return;
  std::string from = path;
  while (!from.empty() && from.back() == '\\') from.pop_back();
  // The shell delete takes a list ended by an empty path, so it needs two nulls: this one plus the
  // string's own terminator.
  from.push_back('\0');  // the list of paths ends with an empty one
  SHFILEOPSTRUCTA operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // No confirmation, progress or error dialogs, so a delete never waits on a user.
  operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  SHFileOperationA(&operation);
}

bool CopyOver(const std::string& from, const std::string& to) {
  MakeFolders(to.substr(0, to.find_last_of('\\')));
  // FALSE lets the copy replace an existing target.
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool SamePath(std::string a, std::string b) {
  for (std::string* path : {&a, &b}) {
    for (char& c : *path) {
      if (c == '/') c = '\\';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (!path->empty() && path->back() == '\\') path->pop_back();
  }
  return a == b;
}

// Strips one \r per line, and a final newline adds no empty line: "a\r\nb\n" gives a and b.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void SetRegistryText(HKEY root, const std::string& key, const std::string& name,
                     const std::string& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The REG_SZ size counts the terminating null.
  RegSetValueExA(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(opened);
}

bool HasRegistryValue(HKEY root, const std::string& key, const std::string& name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  const bool found =
      RegQueryValueExA(opened, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(opened);
  return found;
}

bool HasRegistryKey(HKEY root, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

void DeleteRegistryTree(HKEY root, const std::string& key) {
  // Removes the subkeys and values, then the key itself; both ignore a key that does not exist.
  RegDeleteTreeA(root, key.c_str());
  RegDeleteKeyA(root, key.c_str());
}

Process::~Process() {
  if (!handle_) return;
  // A child still running is ended with exit code 1, with up to 5 s for it to go, before its
  // handle closes.
  if (WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(handle_, 1);
    WaitForSingleObject(handle_, 5000);
  }
  CloseHandle(handle_);
}

bool Process::Start(const std::string& commandLine, const std::string& folder, HANDLE output) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION created = {};
  std::string line = commandLine;  // CreateProcessA may write into its command line
  // Handles are inherited only when output is redirected; stdin and stderr are this process's own.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, output != nullptr, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &created)) {
    return false;
  }
  CloseHandle(created.hThread);
  Adopt(created.hProcess);
  return true;
}

// Closes any earlier handle, so Start may be called again on the same object.
void Process::Adopt(HANDLE handle) {
  if (handle_) CloseHandle(handle_);
  handle_ = handle;
}

DWORD Process::WaitForExit(DWORD timeoutMs) {
  DWORD code = STILL_ACTIVE;
  if (handle_ && WaitForSingleObject(handle_, timeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(handle_, &code);
  }
  return code;
}

DWORD RunToEnd(const std::string& commandLine, std::string* output, DWORD timeoutMs) {
  const std::string capture =
      TempFolder() + "e2e_output_" + std::to_string(GetCurrentProcessId()) + ".txt";
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileA(capture.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD code = STILL_ACTIVE;
  {
    Process process;
    if (process.Start(commandLine, std::string(), file)) code = process.WaitForExit(timeoutMs);
  }
  CloseHandle(file);
  if (output) *output = ReadFile(capture);
  DeleteFileA(capture.c_str());
  // STILL_ACTIVE when the command did not start or did not end in time.
  return code;
}

Script::Script(const std::string& caption) {
  using namespace uninstall;
  // Every setting starts at zero, then texts, layout numbers and the caption; tests set their own
  // values afterwards.
  SetAllToZero();
  const std::pair<Setting, const char*> texts[] = {
      {WelcomeText, "This removes the sample application and everything it installed."},
      {StartButtonText, "Uninstall"},
      {FolderLabelText, "Installed in:"},
      {TitleText, "Uninstall Sample"},
      {SubtitleText, "Remove Sample from this computer."},
      {DoneTitleText, "Sample has been removed"},
      {DoneSubtitleText, "Everything is done."},
      {DeletedFileText, "Deleted file:"},
      {RemovedFolderText, "Removed folder:"},
      {FinishedText, "Sample was removed from this computer."},
      {CancelQuestionText, "Stop removing Sample?"},
      {UnregisteredText, "Unregistered:"},
      {BackButtonText, "< Back"},
      {CancelButtonText, "Cancel"},
      {FinishButtonText, "Finish"},
      {FooterText, "Sample Setup"},
      {FolderText, "C:\\e2e"},
      {AppWindowCaption, ""},
      {OpenTarget, ""},
      {OpenCheckText, ""},
      {TitleLeft, "12"},
      {TitleTop, "8"},
      {SubtitleLeft, "24"},
      {SubtitleTop, "28"},
  };
  for (const auto& [setting, text] : texts) Set(setting, text);
  Set(WindowCaption, caption);
}

bool PackUninstaller(const std::string& target, const std::string& scriptPath,
                     const std::string& bitmapFile) {
  const std::string program = ReadFile(BuildFolder() + "Uninstall.exe");
  if (program.empty()) return false;
  // Without a bitmap the trailer carries only the script path.
  const std::string trailer = bitmapFile.empty() ? uninstall::PathOnlyTrailerBytes(scriptPath)
                                                 : uninstall::TrailerBytes(bitmapFile, scriptPath);
  WriteFile(target, program + trailer);
  // Reading the file back confirms the whole program and trailer were written.
  return ReadFile(target).size() == program.size() + trailer.size();
}

std::string GradientBitmap(int width, int height) {
  return uninstall::test::Bmp24(width, height, [width](int x, int) {
    // Runs from 0 at the first column to 255 at the last; for width 5, x=2 gives 255*2/4 = 127. A
    // width of 1 avoids dividing by zero.
    const uint32_t light = static_cast<uint32_t>(255 * x / (width > 1 ? width - 1 : 1));
    return light << 16 | light << 8 | 0xFFu;  // blue fading to white
  });
}

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  // Milliseconds from the performance counter; only differences between two calls mean anything.
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void ReportTime(const std::string& name, double milliseconds) {
  // Printed rounded, and recorded as a test property cut to a whole number.
  std::printf("[   time   ] %s: %.0f ms\n", name.c_str(), milliseconds);
  std::fflush(stdout);
  ::testing::Test::RecordProperty(name, std::to_string(static_cast<long>(milliseconds)));
}

}  // namespace e2e
