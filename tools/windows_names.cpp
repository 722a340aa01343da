/*
 * Tests one path element against Windows naming rules and returns the first problem found as a
 * message, or "" when there is none. The order of checks is: empty and dot names, control bytes
 * and forbidden punctuation, a trailing dot or blank, then reserved device names.
 */
#include "tools/windows_names.h"
#include "text/ascii.h"

namespace uninstall::builder {
namespace {

bool IsReservedDevice(const std::string& name) {
  // The device names are reserved whatever follows a dot: "nul.txt" is the device too.
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  stem = UpperAscii(stem);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (stem == device) return true;
  }
  // Only the digits 1 to 9 match, so "COM0" and "LPT10" are allowed.
  return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string WindowsNameProblem(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return "not a name";
  for (char c : name) {
    // Only bytes below 0x20 are refused; bytes from 0x80 up, which make up UTF-8 characters, pass.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) return "a control character is not allowed in a name";
    if (std::string("<>:\"/\\|?*").find(c) != std::string::npos) {
      return std::string("the character ") + c + " is not allowed in a name";
    }
  }
  if (name.back() == '.' || name.back() == ' ') {
    return "a name cannot end with a dot or a blank on Windows";
  }
  if (IsReservedDevice(name)) return "a reserved device name on Windows";
  return "";
}

}  // namespace uninstall::builder
