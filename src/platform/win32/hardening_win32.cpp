#include "platform/win32/hardening_win32.h"

#include <windows.h>

namespace uninstall {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
using SetSearchPathModeFunction = BOOL(WINAPI*)(DWORD);

template <typename Function>
Function Export(HMODULE module, const char* name) {
  // Through a plain function pointer type: the sanctioned way to convert FARPROC.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

void RestrictLibrarySearch() {
  // Looked up at run time: older systems lack both and must still start.
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  if (auto setDefault =
          Export<SetDefaultDllDirectoriesFunction>(kernel, "SetDefaultDllDirectories")) {
    setDefault(0x00000800);  // LOAD_LIBRARY_SEARCH_SYSTEM32
  }
  if (auto setMode = Export<SetSearchPathModeFunction>(kernel, "SetSearchPathMode")) {
    setMode(0x00000001 | 0x00008000);  // BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | _PERMANENT
  }
}

}  // namespace uninstall
