#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A number in plain decimal, as the script's keys and section numbers are written. The program
// writes its own digits: the library's conversion brings a table of its own into the release.
inline std::string DecimalText(int32_t number) {
  uint32_t rest = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  char digits[11];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (number < 0) *--first = '-';
  return std::string(first, digits + sizeof digits);
}

}  // namespace uninstall
