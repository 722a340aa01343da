#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// An open key; 0 means no key, and every call given 0 does nothing and reports failure.
using RegistryKey = uintptr_t;

// The seven roots, by the index a script gives them (0 to 6), and their 32-bit handle values.
constexpr int32_t kRootCount = 7;
constexpr uint32_t kFirstRoot = 0x80000000u;

// 0x80000000 + index in unsigned 32-bit arithmetic; outside 0..6 a handle no system accepts.
constexpr uint32_t RootHandle(int32_t rootIndex) {
  return kFirstRoot + static_cast<uint32_t>(rootIndex);
}
constexpr bool IsRootHandle(uint32_t root) {
  return root >= kFirstRoot && root - kFirstRoot < static_cast<uint32_t>(kRootCount);
}

// "HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKDD" for 0..6; "" for any other index.
inline std::string RootShortName(int32_t rootIndex) {
  static const char* const kNames[kRootCount] = {"HKCR", "HKCU", "HKLM", "HKU",
                                                 "HKPD", "HKCC", "HKDD"};
  if (rootIndex < 0 || rootIndex >= kRootCount) return std::string();
  return kNames[rootIndex];
}

// The registry functions of advapi32, ANSI. Roots are the 32-bit handle values 0x80000000 + index
// (the Win32 side sign-extends them to a 64-bit HKEY where pointers are 64-bit).
class Registry {
 public:
  virtual ~Registry() = default;
  // RegOpenKeyExA(root, path, 0, 0x2001F); an empty path opens the root itself. 0 on failure.
  virtual RegistryKey OpenKey(uint32_t root, const std::string& path) = 0;
  // RegDeleteValueA; "" names the unnamed value. The result is not looked at.
  virtual void DeleteValue(RegistryKey key, const std::string& name) = 0;
  // RegQueryInfoKeyA for the longest subkey name, then RegEnumKeyExA at index 0: true when the
  // longest name is shorter than 1 or the first answer is ERROR_NO_MORE_ITEMS, and for the key 0.
  // False when there is a subkey, and when the system answered anything else: a key that could
  // not be listed is not known to be empty.
  virtual bool HasNoSubkeys(RegistryKey key) = 0;
  // The same for values (RegEnumValueA): a key whose only value is the unnamed one has none,
  // because its longest value name has 0 characters.
  virtual bool HasNoValues(RegistryKey key) = 0;
  // RegDeleteKeyA(key, ""): deletes the opened key itself; fails while it has subkeys.
  virtual bool DeleteOpenedKey(RegistryKey key) = 0;
  // RegCloseKey; nothing for 0.
  virtual void CloseKey(RegistryKey key) = 0;
};

// Holds one open key (or 0) and closes it when it goes, so that no path out of a function
// leaves a key open.
class OwnedRegistryKey {
 public:
  OwnedRegistryKey(Registry& registry, RegistryKey key) : registry_(registry), key_(key) {}
  ~OwnedRegistryKey() { registry_.CloseKey(key_); }
  OwnedRegistryKey(const OwnedRegistryKey&) = delete;
  OwnedRegistryKey& operator=(const OwnedRegistryKey&) = delete;

  RegistryKey Get() const { return key_; }
  // Closes the key held before the other is opened, so that at most one is open at a time.
  void Reopen(uint32_t root, const std::string& path) {
    registry_.CloseKey(key_);
    key_ = 0;
    key_ = registry_.OpenKey(root, path);
  }

 private:
  Registry& registry_;
  RegistryKey key_;
};

}  // namespace uninstall
