#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace uninstall::builder {

// The words a manifest uses for values the script stores as integers. Each gives false for a
// word it does not know.

// "#RRGGBB" gives 0x00BBGGRR; a system colour name ("COLOR_BTNFACE", or "BtnFace" without the
// prefix, any case) gives 0x80000000 | index.
bool ParseColor(const std::string& text, int32_t* value);
// "HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKDD" or the long "HKEY_..." names: 0 to 6.
bool ParseRootName(const std::string& text, int32_t* index);
// "file", "folder", "tree": 0, 1, 2.
bool ParseExtraKind(const std::string& text, int32_t* kind);
// "hide", "normal", "minimized", "maximized": 0, 1, 2, 3.
bool ParseShowName(const std::string& text, int32_t* show);

// The words each parser above knows, in the spelling a manifest shows (the system colour names
// with their "COLOR_" prefix), for the schema.
std::vector<std::string> SystemColorNames();
std::vector<std::string> RootNames();
std::vector<std::string> ExtraKindNames();
std::vector<std::string> ShowNames();

}  // namespace uninstall::builder
