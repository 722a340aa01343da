// A library that imports dep_marker.dll, which the system must find for it before it loads. Its
// DllUnregisterServer leaves "<its own path>.unregistered" behind.
#include <windows.h>

#include <cstdio>

extern "C" int DependencyMark();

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
  if (length == 0 || length >= MAX_PATH || DependencyMark() != 1) return E_FAIL;
  std::snprintf(path + length, sizeof path - length, ".unregistered");
  FILE* file = std::fopen(path, "ab");
  if (!file) return E_FAIL;
  std::fputs("unregistered\n", file);
  std::fclose(file);
  return S_OK;
}
