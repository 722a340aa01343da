// A library whose DllUnregisterServer leaves "<its own path>.unregistered" behind and then
// reports a failure (E_FAIL).
#include <windows.h>

#include <cstdio>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
  char path[MAX_PATH + 16] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    std::snprintf(path + length, sizeof path - length, ".unregistered");
    FILE* file = std::fopen(path, "ab");
    if (file) std::fclose(file);
  }
  return E_FAIL;
}
