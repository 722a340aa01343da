// Started without arguments as well: writes "<its own path>.started" with its working folder on
// the first line and its command line on the second.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  char self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 2;
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  const std::string text = std::string(folder) + "\n" + GetCommandLineA() + "\n";
  const std::string marker = std::string(self, length) + ".started";
  const std::string partial = marker + ".partial";
  FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) return 3;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return MoveFileExA(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
