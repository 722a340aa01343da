#include "engine/registry_removal.h"

#include "engine/paths.h"
#include "engine/run_log.h"

namespace uninstall {

namespace {

// Deletes emptied keys from `keyPath` upward. Each round closes the key held and opens the
// current path afresh; a path that names no key (any more) ends the climb, and so does the root,
// which holds subkeys and which the system refuses to delete. A key whose names could not all be
// listed is not known to be empty, so it ends the climb as well.
void PruneEmptiedKeys(Registry& registry, uint32_t root, std::string keyPath,
                      OwnedRegistryKey& key) {
  for (;;) {
    key.Reopen(root, keyPath);
    const bool noSubkeys = registry.HasNoSubkeys(key.Get());
    const bool noValues = registry.HasNoValues(key.Get());
    if (!noSubkeys || !noValues) break;
    if (key.Get() == 0 || !registry.DeleteOpenedKey(key.Get())) break;
    keyPath = ParentPath(keyPath);
  }
}

}  // namespace

void DeleteRegistryValueAndPrune(RunContext& run, int32_t rootIndex, const std::string& keyPath,
                                 const std::string& valueName) {
  Registry& registry = run.services.registry;
  const uint32_t root = RootHandle(rootIndex);
  OwnedRegistryKey key(registry, registry.OpenKey(root, keyPath));
  LogLine(run, RootShortName(rootIndex) + "\\" + keyPath + "\\" + valueName);
  if (key.Get() != 0) registry.DeleteValue(key.Get(), valueName);
  PruneEmptiedKeys(registry, root, keyPath, key);
}

}  // namespace uninstall
