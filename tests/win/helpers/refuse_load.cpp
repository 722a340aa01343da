// A library that refuses to load: its entry point fails the attach, so LoadLibrary gives no
// module. Its DllUnregisterServer must never run; if it did, it would leave
// "<its own path>.unregistered" behind.
#include <windows.h>

#include <cstdio>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return reason != DLL_PROCESS_ATTACH;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
  char path[MAX_PATH + 16] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return E_FAIL;
  std::snprintf(path + length, sizeof path - length, ".unregistered");
  FILE* file = std::fopen(path, "ab");
  if (file) std::fclose(file);
  return S_OK;
}
