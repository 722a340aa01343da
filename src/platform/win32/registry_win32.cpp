#include "platform/win32/registry_win32.h"

#include <windows.h>

namespace uninstall {
namespace {

constexpr uint32_t kFirstRoot = 0x80000000u;
constexpr uint32_t kRootCount = 7;
// Names are at most 16383 characters; the buffer grows up to twice that in bytes.
constexpr DWORD kLargestNameBuffer = 32768;

bool IsRoot(uint32_t root) { return root >= kFirstRoot && root - kFirstRoot < kRootCount; }

// The predefined handles are 32-bit values that 64-bit code sees sign-extended.
HKEY RootHandle(uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<int32_t>(root)));
}

bool IsRootHandle(RegistryKey key) {
  for (uint32_t i = 0; i < kRootCount; ++i) {
    if (reinterpret_cast<HKEY>(key) == RootHandle(kFirstRoot + i)) return true;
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

// Lists names from index 0 until the system has no more. The buffer starts at the longest
// length the system reported; that length may count UTF-16 units rather than ANSI bytes (Wine
// does so for values), so a name that does not fit is read again with a larger buffer. Any
// answer but "no more items" leaves the list unknown: the key may hold more than was listed.
std::optional<std::vector<std::string>> ListNames(HKEY key, DWORD longest,
                                                  EnumerateName enumerate) {
  std::vector<std::string> names;
  std::vector<char> buffer(longest + 1);
  for (DWORD index = 0;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    const LONG result = enumerate(key, index, buffer.data(), &size);
    if (result == ERROR_MORE_DATA && buffer.size() < kLargestNameBuffer) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) return std::nullopt;
    names.emplace_back(buffer.data(), size);
    ++index;
  }
  return names;
}

}  // namespace

RegistryKey Win32Registry::OpenKey(uint32_t root, const std::string& path) {
  if (!IsRoot(root)) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(RootHandle(root), path.c_str(), 0, 0x2001F, &key) != ERROR_SUCCESS) return 0;
  return reinterpret_cast<RegistryKey>(key);
}

void Win32Registry::DeleteValue(RegistryKey key, const std::string& name) {
  if (key != 0) RegDeleteValueA(Handle(key), name.c_str());
}

std::optional<std::vector<std::string>> Win32Registry::SubkeyNames(RegistryKey key) {
  DWORD longest = 0;
  if (key == 0) return std::vector<std::string>();
  if (RegQueryInfoKeyA(Handle(key), nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (longest < 1) return std::vector<std::string>();
  return ListNames(Handle(key), longest, EnumerateKey);
}

std::optional<std::vector<std::string>> Win32Registry::ValueNames(RegistryKey key) {
  DWORD longest = 0;
  if (key == 0) return std::vector<std::string>();
  if (RegQueryInfoKeyA(Handle(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // A key whose only value is the unnamed one reports 0 and counts as holding no values.
  if (longest < 1) return std::vector<std::string>();
  return ListNames(Handle(key), longest, EnumerateValue);
}

bool Win32Registry::DeleteOpenedKey(RegistryKey key) {
  // The system refuses a root as well; not asking it keeps that certain.
  if (key == 0 || IsRootHandle(key)) return false;
  return RegDeleteKeyA(Handle(key), "") == ERROR_SUCCESS;
}

void Win32Registry::CloseKey(RegistryKey key) {
  if (key != 0) RegCloseKey(Handle(key));
}

}  // namespace uninstall
