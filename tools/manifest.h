#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "script/settings.h"
#include "tools/codepage.h"

namespace uninstall::builder {

// What a manifest describes, with every text already in the target code page and every value
// in the form the script stores it.
struct RunEntry {
  std::string file;
  std::string parameters;
  int32_t show = 1;  // ShowWindow number
  bool wait = false;
};

struct IniEntry {
  std::string file;
  std::string section;
  std::string key;
};

struct RegistryEntry {
  int32_t root = 0;  // 0 HKCR .. 6 HKDD
  std::string key;
  std::string value;
};

struct FontEntry {
  std::string name;
  std::string file;
};

struct ExtraEntry {
  int32_t kind = 0;  // 0 file, 1 empty folder, 2 folder tree
  std::string path;
};

struct Manifest {
  // Section "s" except the counts and TotalSteps, which are derived from the lists.
  std::array<std::string, kSettingCount> settings;
  std::vector<RunEntry> runBefore;
  std::vector<std::string> unregister;
  std::vector<IniEntry> iniEntries;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::vector<RegistryEntry> registry;
  std::vector<FontEntry> fonts;
  std::vector<ExtraEntry> extraRemovals;
  std::vector<RunEntry> runAfter;
};

// Reads a manifest (JSON, comments allowed). On failure gives false and one message that starts
// with the path to the bad value, such as "registry[2].root: ...".
bool ParseManifest(const std::string& json, Codepage codepage, Manifest* manifest,
                   std::string* error);

}  // namespace uninstall::builder
