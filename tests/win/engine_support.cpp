/*
 * Implements the file, folder, font and path helpers of the Windows engine tests through ANSI
 * Win32 calls and C stdio. WriteText and CopyHelper create missing parent folders through
 * MakeFolders. ScratchFolder builds a fresh temporary path, clears it with RemoveTree and removes
 * it again on destruction. CopyHelper takes its sources from TestsFolder(). Most helpers ignore
 * failing system calls; only the query and wait helpers and CopyHelper report a result.
 */
#include "engine_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace uninstall {
namespace wintest {

std::string TestsFolder() {
  char path[MAX_PATH] = {};
  // A null module means the running program. If the call fails, length is 0, and find_last_of
  // gives npos, so npos + 1 is 0 and the result is empty.
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

ScratchFolder::ScratchFolder(const std::string& name) {
  // The static counter together with the process id keeps folders of the same name distinct within
  // one process and across processes, for example "uninstall_safety_1234_1\".
  static int counter = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "uninstall_" + name + "_" + std::to_string(GetCurrentProcessId()) +
          "_" + std::to_string(++counter) + "\\";
  // Clears leftovers from an earlier process that had the same id.
  RemoveTree(path_);
  WriteText(path_ + "scratch.keep", "keep");
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

void MakeFolders(const std::string& path) {
  for (size_t at = path.find_first_of("\\/", 3); at != std::string::npos;
       at = path.find_first_of("\\/", at + 1)) {
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryA(path.c_str(), nullptr);
}

void WriteText(const std::string& path, const std::string& text, bool readOnly) {
  MakeFolders(path.substr(0, path.find_last_of("\\/")));
  // Clears a read-only attribute so that "wb" can overwrite an existing file. The read-only flag
  // is set only after writing.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  if (readOnly) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

std::string ReadText(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void RemoveTree(const std::string& path) {
  std::string folder = path;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.size() < 4) return;  // never a drive
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = folder + "\\" + name;
      // Clearing attributes first lets read-only files and folders be deleted. Failed deletions
      // are ignored.
      SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

bool WaitForFile(const std::string& path, uint32_t milliseconds) {
  for (uint32_t waited = 0;; waited += 20) {
    // Readable as well: a helper renames its marker into place and may hold it open a moment
    // longer (long enough to be seen under emulated 32-bit Wine).
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    // The check comes after the attempt, so a timeout of 0 still tries once, and waiting runs in
    // 20 ms steps up to the limit.
    if (waited >= milliseconds) return false;
    Sleep(20);
  }
}

bool CopyHelper(const std::string& name, const std::string& target) {
  MakeFolders(target.substr(0, target.find_last_of('\\')));
  return CopyFileA((TestsFolder() + name).c_str(), target.c_str(), FALSE) != 0;
}

namespace {

int CALLBACK CountFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  ++*reinterpret_cast<int*>(found);
  // Returning nonzero keeps the enumeration going.
  return 1;
}

}  // namespace

bool FontFaceIsLoaded(const std::string& face) {
  LOGFONTA font = {};
  // DEFAULT_CHARSET enumerates every character set, so a face may be counted more than once; only
  // a count above zero matters.
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
  int found = 0;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &font, CountFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found > 0;
}

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool SamePath(std::string a, std::string b) {
  // Both sides are normalised the same way: "c:/A/" and "C:\a" both become "C:\A".
  for (std::string* text : {&a, &b}) {
    std::replace(text->begin(), text->end(), '/', '\\');
    while (!text->empty() && text->back() == '\\') text->pop_back();
    CharUpperBuffA(text->data(), static_cast<DWORD>(text->size()));
  }
  return a == b;
}

}  // namespace wintest
}  // namespace uninstall
