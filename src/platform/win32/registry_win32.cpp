#include "platform/win32/registry_win32.h"

#include <windows.h>

#include <vector>

namespace uninstall {
namespace {

// The predefined handles are 32-bit values that 64-bit code sees sign-extended.
HKEY PredefinedKey(uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<int32_t>(root)));
}

bool IsPredefinedKey(RegistryKey key) {
  for (int32_t i = 0; i < kRootCount; ++i) {
    if (reinterpret_cast<HKEY>(key) == PredefinedKey(RootHandle(i))) return true;
  }
  return false;
}

HKEY Handle(RegistryKey key) { return reinterpret_cast<HKEY>(key); }

// RegEnumKeyExA or RegEnumValueA for one index: a name, or the call's error.
using EnumerateName = LONG (*)(HKEY key, DWORD index, char* buffer, DWORD* size);

LONG EnumerateKey(HKEY key, DWORD index, char* buffer, DWORD* size) {
  return RegEnumKeyExA(key, index, buffer, size, nullptr, nullptr, nullptr, nullptr);
}

LONG EnumerateValue(HKEY key, DWORD index, char* buffer, DWORD* size) {
  return RegEnumValueA(key, index, buffer, size, nullptr, nullptr, nullptr, nullptr);
}

// Whether a key holds no name of a kind, given the longest length the system reported for it.
// Only "no more items" at index 0 says there is none; a name there, one that does not fit the
// buffer, or any other answer says there may be one.
bool HasNoNames(HKEY key, DWORD longest, EnumerateName enumerate) {
  if (longest < 1) return true;
  std::vector<char> buffer(longest + 1);
  DWORD size = static_cast<DWORD>(buffer.size());
  return enumerate(key, 0, buffer.data(), &size) == ERROR_NO_MORE_ITEMS;
}

}  // namespace

RegistryKey Win32Registry::OpenKey(uint32_t root, const std::string& path) {
  if (!IsRootHandle(root)) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(PredefinedKey(root), path.c_str(), 0, 0x2001F, &key) != ERROR_SUCCESS) return 0;
  return reinterpret_cast<RegistryKey>(key);
}

void Win32Registry::DeleteValue(RegistryKey key, const std::string& name) {
  if (key != 0) RegDeleteValueA(Handle(key), name.c_str());
}

bool Win32Registry::HasNoSubkeys(RegistryKey key) {
  DWORD longest = 0;
  if (key == 0) return true;
  if (RegQueryInfoKeyA(Handle(key), nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return HasNoNames(Handle(key), longest, EnumerateKey);
}

bool Win32Registry::HasNoValues(RegistryKey key) {
  DWORD longest = 0;
  if (key == 0) return true;
  if (RegQueryInfoKeyA(Handle(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // A key whose only value is the unnamed one reports 0 and counts as holding no values.
  return HasNoNames(Handle(key), longest, EnumerateValue);
}

bool Win32Registry::DeleteOpenedKey(RegistryKey key) {
  // The system refuses a root as well; not asking it keeps that certain.
  if (key == 0 || IsPredefinedKey(key)) return false;
  return RegDeleteKeyA(Handle(key), "") == ERROR_SUCCESS;
}

void Win32Registry::CloseKey(RegistryKey key) {
  if (key != 0) RegCloseKey(Handle(key));
}

}  // namespace uninstall
