#pragma once
#include <string>

#include "script/settings.h"

namespace uninstall::builder {

// How a setting of section "s" is written in a manifest and used by the uninstaller.
enum class SettingKind {
  Text,     // a string
  Flag,     // true / false, written "1" / "0"
  Color,    // "#RRGGBB" or a system colour name, written as a signed 32-bit integer
  Integer,  // a position in pixels
  Count,    // derived from the item lists; never given in a manifest
  Unused,   // read by the uninstaller and ignored; written empty
};

struct SettingRole {
  const char* name;  // "" for the unused indexes
  SettingKind kind;
};

// The role of index 0 to 51.
const SettingRole& RoleOf(int index);
// The index of a role name (exact spelling), or -1.
int SettingIndexByName(const std::string& name);
// "31 (HasBitmap)", or "5" for an unused index: how messages name a setting.
std::string SettingLabel(int index);

}  // namespace uninstall::builder
