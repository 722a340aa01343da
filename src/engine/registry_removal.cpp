#include "engine/registry_removal.h"

#include "engine/paths.h"
#include "engine/run_log.h"

namespace uninstall {

std::string RootShortName(int32_t rootIndex) {
  static const char* const kNames[] = {"HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKDD"};
  if (rootIndex < 0 || rootIndex > 6) return std::string();
  return kNames[rootIndex];
}

uint32_t RootHandle(int32_t rootIndex) { return 0x80000000u + static_cast<uint32_t>(rootIndex); }

namespace {

// Deletes emptied keys from `keyPath` upward. Each round closes the key held and opens the
// current path afresh; a path that names no key (any more) ends the climb, and so does the root,
// which holds subkeys and which the system refuses to delete. A key whose names could not all be
// listed is not known to be empty, so it ends the climb as well.
RegistryKey PruneEmptiedKeys(Registry& registry, uint32_t root, std::string keyPath,
                             RegistryKey key) {
  for (;;) {
    registry.CloseKey(key);
    key = registry.OpenKey(root, keyPath);
    const std::optional<std::vector<std::string>> subkeys = registry.SubkeyNames(key);
    const std::optional<std::vector<std::string>> values = registry.ValueNames(key);
    if (!values || !subkeys || !values->empty() || !subkeys->empty()) break;
    if (key == 0 || !registry.DeleteOpenedKey(key)) break;
    keyPath = ParentPath(keyPath);
  }
  return key;
}

}  // namespace

void DeleteRegistryValueAndPrune(RunContext& run, int32_t rootIndex, const std::string& keyPath,
                                 const std::string& valueName) {
  Registry& registry = run.services.registry;
  const uint32_t root = RootHandle(rootIndex);
  RegistryKey key = registry.OpenKey(root, keyPath);
  LogLine(run, RootShortName(rootIndex) + "\\" + keyPath + "\\" + valueName);
  if (key != 0) registry.DeleteValue(key, valueName);
  key = PruneEmptiedKeys(registry, root, keyPath, key);
  registry.CloseKey(key);
}

}  // namespace uninstall
