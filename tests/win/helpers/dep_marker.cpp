// A library that another one imports: when loaded it leaves "<its own path>.loaded" behind, so a
// test sees which copy of it the system took.
#include <windows.h>

#include <cstdio>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char path[MAX_PATH + 16] = {};
  const DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return TRUE;
  std::snprintf(path + length, sizeof path - length, ".loaded");
  if (FILE* file = std::fopen(path, "ab")) {
    std::fputs("loaded\n", file);
    std::fclose(file);
  }
  return TRUE;
}

extern "C" int DependencyMark() { return 1; }
