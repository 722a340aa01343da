#include "platform/win32/files_win32.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

namespace uninstall {
namespace {

class Win32ReadOnlyFile : public ReadOnlyFile {
 public:
  explicit Win32ReadOnlyFile(HANDLE handle) : handle_(handle) {}
  ~Win32ReadOnlyFile() override { CloseHandle(handle_); }
  Win32ReadOnlyFile(const Win32ReadOnlyFile&) = delete;
  Win32ReadOnlyFile& operator=(const Win32ReadOnlyFile&) = delete;

  bool SeekFromEnd(int32_t distance) override {
    // Without a high part the distance is a signed 32-bit number; a result of all ones is an
    // error only when the last error says so.
    SetLastError(NO_ERROR);
    const DWORD position = SetFilePointer(handle_, distance, nullptr, FILE_END);
    return position != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
  }

  uint32_t Read(void* buffer, uint32_t size) override {
    DWORD count = 0;
    if (!ReadFile(handle_, buffer, size, &count, nullptr)) return 0;
    return count;
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::unique_ptr<ReadOnlyFile> Win32FileSystem::OpenForReading(const std::string& path) {
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32ReadOnlyFile>(handle);
}

bool Win32FileSystem::IsExistingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::IsExistingPath(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::CopyOver(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

void Win32FileSystem::DeleteOneFile(const std::string& path) { DeleteFileA(path.c_str()); }

bool Win32FileSystem::RemoveEmptyFolder(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != 0;
}

void Win32FileSystem::DeleteTreeThroughShell(const std::string& entry) {
  // The source is a list of paths, each ended by a NUL, the list ended by one more.
  std::string list = entry;
  list.push_back('\0');
  list.push_back('\0');
  SHFILEOPSTRUCTA request;
  ZeroMemory(&request, sizeof request);
  request.hwnd = nullptr;
  request.wFunc = FO_DELETE;
  request.pFrom = list.c_str();
  request.pTo = nullptr;
  request.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
  SHFileOperationA(&request);
}

bool Win32FileSystem::IsEmptyOrMissing(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // Only these say that nothing is there; a refused lookup says nothing about the file.
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_NO_MORE_FILES:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_PATHNAME:
        return true;
      default:
        return false;
    }
  }
  FindClose(search);
  return found.nFileSizeHigh == 0 && found.nFileSizeLow == 0;
}

}  // namespace uninstall
