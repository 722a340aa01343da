// fail_at_once MARKER: creates MARKER and ends at once with exit code 3, as a program that
// refuses to do its work.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const HANDLE marker = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return 3;
}
