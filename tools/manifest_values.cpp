/*
 * Translates the words a manifest uses into the integers the script stores, and lists those words
 * for the schema. Each parser looks the text up in a small name table. Colours also accept a
 * "#RRGGBB" form, and colour and root names match in any case.
 */
#include "tools/manifest_values.h"

#include "platform/registry.h"
#include "text/ascii.h"

namespace uninstall::builder {
namespace {

struct Word {
  const char* name;
  int32_t value;
};

// Linear, case-sensitive search in which the first equal name wins, so an alias simply repeats a
// value.
bool Find(const Word* words, size_t count, const std::string& text, int32_t* value) {
  for (size_t i = 0; i < count; ++i) {
    if (text == words[i].name) {
      *value = words[i].value;
      return true;
    }
  }
  return false;
}

// GetSysColor indexes, with the system's aliases.
constexpr Word kSystemColors[] = {
    {"SCROLLBAR", 0},
    {"BACKGROUND", 1},
    {"DESKTOP", 1},
    {"ACTIVECAPTION", 2},
    {"INACTIVECAPTION", 3},
    {"MENU", 4},
    {"WINDOW", 5},
    {"WINDOWFRAME", 6},
    {"MENUTEXT", 7},
    {"WINDOWTEXT", 8},
    {"CAPTIONTEXT", 9},
    {"ACTIVEBORDER", 10},
    {"INACTIVEBORDER", 11},
    {"APPWORKSPACE", 12},
    {"HIGHLIGHT", 13},
    {"HIGHLIGHTTEXT", 14},
    {"BTNFACE", 15},
    {"3DFACE", 15},
    {"BTNSHADOW", 16},
    {"3DSHADOW", 16},
    {"GRAYTEXT", 17},
    {"BTNTEXT", 18},
    {"INACTIVECAPTIONTEXT", 19},
    {"BTNHIGHLIGHT", 20},
    {"BTNHILIGHT", 20},
    {"3DHIGHLIGHT", 20},
    {"3DHILIGHT", 20},
    {"3DDKSHADOW", 21},
    {"3DLIGHT", 22},
    {"INFOTEXT", 23},
    {"INFOBK", 24},
    {"HOTLIGHT", 26},
    {"GRADIENTACTIVECAPTION", 27},
    {"GRADIENTINACTIVECAPTION", 28},
    {"MENUHILIGHT", 29},
    {"MENUBAR", 30},
};

// By root index; the short names are those of the log.
constexpr const char* kLongRootNames[kRootCount] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

constexpr Word kExtraKinds[] = {{"file", 0}, {"folder", 1}, {"tree", 2}};

constexpr Word kShowNames[] = {{"hide", 0}, {"normal", 1}, {"minimized", 2}, {"maximized", 3}};

// Gives 0 to 15 for a hex digit in either case, and -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

bool ParseColor(const std::string& text, int32_t* value) {
  // Only exactly seven characters starting with '#' are read as hex. Anything else is tried as a
  // colour name, so "#FFF" fails as an unknown name.
  if (text.size() == 7 && text[0] == '#') {
    uint32_t rgb = 0;
    // The six digits build 0xRRGGBB: "#336699" gives 0x336699, which the swap below turns into
    // 0x996633.
    for (size_t i = 1; i < 7; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return false;
      rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    // The script holds 0x00BBGGRR: red in the lowest byte.
    const uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    *value = static_cast<int32_t>(bgr);
    return true;
  }
  // Names match in any case, with or without "COLOR_": "color_3dface", "BtnFace" and
  // "COLOR_BTNFACE" all give index 15.
  std::string name = UpperAscii(text);
  if (name.rfind("COLOR_", 0) == 0) name = name.substr(6);
  int32_t index = 0;
  if (!Find(kSystemColors, std::size(kSystemColors), name, &index)) return false;
  *value = static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index));
  return true;
}

bool ParseRootName(const std::string& text, int32_t* index) {
  // Upper-casing first lets "hkcu" or "Hkey_Current_User" match. The index returned is the root's
  // position, 0 to kRootCount - 1.
  const std::string name = UpperAscii(text);
  for (int32_t root = 0; root < kRootCount; ++root) {
    if (name == RootShortName(root) || name == kLongRootNames[root]) {
      *index = root;
      return true;
    }
  }
  return false;
}

bool ParseExtraKind(const std::string& text, int32_t* kind) {
  return Find(kExtraKinds, std::size(kExtraKinds), text, kind);
}

bool ParseShowName(const std::string& text, int32_t* show) {
  return Find(kShowNames, std::size(kShowNames), text, show);
}

namespace {

// Puts prefix before each table name, aliases included, in table order.
std::vector<std::string> Names(const Word* words, size_t count, const std::string& prefix) {
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i) names.push_back(prefix + words[i].name);
  return names;
}

}  // namespace

std::vector<std::string> SystemColorNames() {
  return Names(kSystemColors, std::size(kSystemColors), "COLOR_");
}
std::vector<std::string> RootNames() {
  // Each root adds its short name and then its long name.
  std::vector<std::string> names;
  for (int32_t root = 0; root < kRootCount; ++root) {
    names.push_back(RootShortName(root));
    names.push_back(kLongRootNames[root]);
  }
  return names;
}
std::vector<std::string> ExtraKindNames() { return Names(kExtraKinds, std::size(kExtraKinds), ""); }
std::vector<std::string> ShowNames() { return Names(kShowNames, std::size(kShowNames), ""); }

}  // namespace uninstall::builder
