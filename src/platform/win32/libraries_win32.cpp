#include "platform/win32/libraries_win32.h"

#include <windows.h>

namespace uninstall {
namespace {

using UnregisterServerProc = HRESULT(WINAPI*)();

// "C:\..." or "C:/..." or "\\server\...": a path that does not depend on any current folder.
bool IsAbsolutePath(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;
  return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

// The restricted search flags exist where kernel32 exports AddDllDirectory (Windows 8, or 7
// with KB2533623); older systems reject the flags, so the plain call is used there.
bool HasRestrictedSearch() {
  static const bool has =
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "AddDllDirectory") != nullptr;
  return has;
}

HMODULE Module(LibraryHandle library) { return reinterpret_cast<HMODULE>(library); }

}  // namespace

LibraryHandle Win32Libraries::Load(const std::string& path) {
  HMODULE module = nullptr;
  if (IsAbsolutePath(path) && HasRestrictedSearch()) {
    // The flag takes the library's folder from a fully qualified path written with backslashes.
    std::string qualified = path;
    for (char& c : qualified) {
      if (c == '/') c = '\\';
    }
    module = LoadLibraryExA(qualified.c_str(), nullptr,
                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  } else {
    module = LoadLibraryA(path.c_str());
  }
  return reinterpret_cast<LibraryHandle>(module);
}

void Win32Libraries::CallUnregisterServer(LibraryHandle library) {
  if (library == 0) return;
  const FARPROC found = GetProcAddress(Module(library), "DllUnregisterServer");
  if (!found) return;
  // Through void (*)(), which converts to and from every function type without a warning.
  const auto unregister =
      reinterpret_cast<UnregisterServerProc>(reinterpret_cast<void (*)()>(found));
  unregister();
}

void Win32Libraries::Free(LibraryHandle library) {
  if (library != 0) FreeLibrary(Module(library));
}

}  // namespace uninstall
