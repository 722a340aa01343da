#pragma once
#include <cstdint>
#include <string>

#include "script/script_reader.h"

namespace uninstall {

// Readers of the action sections of the script. Each reads one item, just before the run carries
// it out; a missing section or key gives empty texts and zeros.

// "b" (run before) and "a" (run after): keys "0" file, "1" parameters, "2" show command,
// "3" wait flag.
struct RunItem {
  std::string file;
  std::string parameters;
  int32_t showCommand = 0;
  int32_t waitFlag = 0;
};
RunItem ReadRunItem(ScriptReader& script, char letter, int32_t number);

// "i" (from 0): keys "0" ini file, "1" section, "2" key.
struct IniItem {
  std::string file;
  std::string section;
  std::string key;
};
IniItem ReadIniItem(ScriptReader& script, int32_t number);

// "r": keys "0" root index, "1" key path, "2" value name.
struct RegistryItem {
  int32_t rootIndex = 0;
  std::string keyPath;
  std::string valueName;
};
RegistryItem ReadRegistryItem(ScriptReader& script, int32_t number);

// "n": keys "0" value name in the font list, "1" font file.
struct FontItem {
  std::string valueName;
  std::string file;
};
FontItem ReadFontItem(ScriptReader& script, int32_t number);

// "o": keys "0" removal kind, "1" path.
enum ExtraKind : int32_t { ExtraFile = 0, ExtraEmptyFolder = 1, ExtraFolderTree = 2 };
struct ExtraItem {
  int32_t kind = 0;
  std::string path;
};
ExtraItem ReadExtraItem(ScriptReader& script, int32_t number);

// The list sections "u", "f" and "e": selected once, then key "1", "2", ... per item.
void SelectListSection(ScriptReader& script, char letter);
std::string ReadListItem(ScriptReader& script, int32_t number);

// The name of a numbered section: the letter and the number in plain decimal ("b1", "i0").
std::string NumberedSection(char letter, int32_t number);

}  // namespace uninstall
