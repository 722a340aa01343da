/*
 * Reads values of the current section from the script file on every call; after Close, every value
 * reads as empty.
 */
#include "script/script_reader.h"

#include "script/settings.h"

namespace uninstall {

std::string ScriptReader::Text(const std::string& key) const {
  if (!open_) return std::string();
  return profile_.ReadValue(path_, section_, key);
}

int32_t ScriptReader::Int(const std::string& key) const { return TextAsInt(Text(key)); }

}  // namespace uninstall
