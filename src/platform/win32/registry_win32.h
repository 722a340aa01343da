#pragma once
#include "platform/registry.h"

namespace uninstall {

// advapi32's registry functions. Only the seven roots 0x80000000..0x80000006 are opened: any
// other value could name some handle the process happens to hold.
class Win32Registry : public Registry {
 public:
  RegistryKey OpenKey(uint32_t root, const std::string& path) override;
  void DeleteValue(RegistryKey key, const std::string& name) override;
  bool HasNoSubkeys(RegistryKey key) override;
  bool HasNoValues(RegistryKey key) override;
  bool DeleteOpenedKey(RegistryKey key) override;
  void CloseKey(RegistryKey key) override;
};

}  // namespace uninstall
