// place_items file PATH TEXT | place_items value KEY NAME TEXT: writes a file (creating its
// folders) or a text value under HKEY_LOCAL_MACHINE, as an installer of this program's width
// would. A 32-bit build writes through the views the system redirects for 32-bit programs.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int PlaceFile(const std::string& path, const char* text) {
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 3;
  std::fputs(text, file);
  return std::fclose(file) == 0 ? 0 : 3;
}

int PlaceValue(const char* key, const char* name, const char* text) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS) {
    return 3;
  }
  const LONG result = RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                     static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(opened);
  return result == ERROR_SUCCESS ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "file") == 0) return PlaceFile(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "value") == 0) return PlaceValue(argv[2], argv[3], argv[4]);
  return 2;
}
