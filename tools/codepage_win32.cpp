#include <windows.h>

#include <string>

#include "tools/codepage_system.h"

namespace uninstall::builder {

bool SystemEncode(uint32_t code, int codepage, std::string* bytes) {
  wchar_t wide[2];
  int length = 1;
  if (code >= 0x10000) {
    wide[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    wide[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    length = 2;
  } else {
    wide[0] = static_cast<wchar_t>(code);
  }
  // Without best fit the system gives its default character for anything it cannot map exactly,
  // and says so; a "?" in the output is then never the character asked for.
  char buffer[16];
  BOOL usedDefault = FALSE;
  const int written = WideCharToMultiByte(static_cast<UINT>(codepage), WC_NO_BEST_FIT_CHARS, wide,
                                          length, buffer, sizeof buffer, nullptr, &usedDefault);
  if (written <= 0 || usedDefault) return false;
  bytes->assign(buffer, static_cast<size_t>(written));
  return true;
}

bool SystemDecode(const std::string& bytes, int codepage, std::string* utf8) {
  wchar_t wide[8];
  const int length = MultiByteToWideChar(static_cast<UINT>(codepage), MB_ERR_INVALID_CHARS,
                                         bytes.data(), static_cast<int>(bytes.size()), wide, 8);
  if (length <= 0) return false;
  char buffer[32];
  const int written =
      WideCharToMultiByte(CP_UTF8, 0, wide, length, buffer, sizeof buffer, nullptr, nullptr);
  if (written <= 0) return false;
  utf8->assign(buffer, static_cast<size_t>(written));
  return true;
}

}  // namespace uninstall::builder
