// A library that can register itself but has no DllUnregisterServer: its DllRegisterServer leaves
// "<its own path>.registered" behind, which must never appear when unregistering.
#include <windows.h>

#include <cstdio>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" HRESULT WINAPI DllRegisterServer() {
  char path[MAX_PATH + 16] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return E_FAIL;
  std::snprintf(path + length, sizeof path - length, ".registered");
  FILE* file = std::fopen(path, "ab");
  if (!file) return E_FAIL;
  std::fclose(file);
  return S_OK;
}
