#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace uninstall {

// A registry to test and a fresh, empty scratch key in it, with the means to set up and inspect
// keys and values behind the registry's back. Paths given to the helpers are below the scratch
// key; the scratch key and everything in it are gone when the environment is destroyed.
class RegistryEnv {
 public:
  virtual ~RegistryEnv() = default;
  virtual Registry& registry() = 0;
  // The root that holds the scratch key (HKEY_CURRENT_USER).
  uint32_t root() const { return 0x80000001u; }
  // The scratch key's path below the root.
  virtual std::string ScratchPath() const = 0;
  // A path below the scratch key, as a path below the root ("" gives the scratch key).
  std::string Path(const std::string& below = std::string()) const {
    return below.empty() ? ScratchPath() : ScratchPath() + "\\" + below;
  }
  // Creates the missing keys on the way.
  virtual void SetValue(const std::string& below, const std::string& name,
                        const std::string& data) = 0;
  virtual void AddKey(const std::string& below) = 0;
  virtual bool HasKey(const std::string& below) = 0;
  virtual bool HasValue(const std::string& below, const std::string& name) = 0;
  // Everything below the scratch key, sorted: "Key\\" for a key and "Key\\Name=data" for a
  // text value (an unnamed value has an empty name), with paths relative to the scratch key.
  virtual std::vector<std::string> Listing() = 0;
};

// The fake on the host, the system's registry on Windows.
std::unique_ptr<RegistryEnv> MakeRegistryEnv();

}  // namespace uninstall
