// sleep_and_mark MILLISECONDS MARKER [ARGUMENTS...]: waits, then writes MARKER with its working
// folder on the first line and each of its arguments on a line of its own. The marker appears
// whole or not at all, so a test that polls for it never reads half of it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Sleep(static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)));
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string text = std::string(folder) + "\n";
  for (int i = 3; i < argc; ++i) text += std::string(argv[i]) + "\n";
  const std::string marker = argv[2];
  const std::string partial = marker + ".partial";
  FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) return 3;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return MoveFileExA(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
