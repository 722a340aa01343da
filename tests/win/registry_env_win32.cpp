/*
 * Gives the registry contract suite a real Win32Registry and its own scratch key under
 * HKEY_CURRENT_USER. The environment seeds values and keys through helpers that create every
 * missing key on the way, and checks the outcome either directly or as a sorted listing of the
 * whole tree. The key is cleared once before use and again when the environment is destroyed.
 */
#include <windows.h>

#include <algorithm>

#include "contract/registry_env.h"
#include "platform/win32/registry_win32.h"

namespace uninstall {
namespace {

// A fresh key under HKEY_CURRENT_USER\Software\UninstallTests for each test, removed afterwards.
class Win32RegistryEnv : public RegistryEnv {
 public:
  Win32RegistryEnv() {
    // The process id keeps parallel test processes apart, and the counter keeps successive
    // environments within one process apart: the second one in process 812 gets "Contract812_2".
    static int counter = 0;
    scratch_ = "Software\\UninstallTests\\Contract" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(++counter);
    // Clears anything an earlier run with the same name left behind, then creates the empty root,
    // so every test starts from a known empty key.
    RegDeleteTreeA(HKEY_CURRENT_USER, scratch_.c_str());
    AddKey("");
  }
  ~Win32RegistryEnv() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, scratch_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\UninstallTests");  // only when now empty
  }
  Registry& registry() override { return registry_; }
  std::string ScratchPath() const override { return scratch_; }
  void SetValue(const std::string& below, const std::string& name,
                const std::string& data) override {
    // Create makes the key and all its missing parents, so seeding "A\B" works without adding "A"
    // first. If creation fails, the value is quietly skipped.
    HKEY key = Create(below);
    if (!key) return;
    // The size counts the terminating NUL, as REG_SZ data expects; "abc" is stored as 4 bytes.
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  }
  void AddKey(const std::string& below) override {
    if (HKEY key = Create(below)) RegCloseKey(key);
  }
  bool HasKey(const std::string& below) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Path(below).c_str(), 0, KEY_READ, &key) != 0) {
      return false;
    }
    RegCloseKey(key);
    return true;
  }
  bool HasValue(const std::string& below, const std::string& name) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Path(below).c_str(), 0, KEY_READ, &key) != 0) {
      return false;
    }
    const bool found =
        RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }
  std::vector<std::string> Listing() override {
    std::vector<std::string> lines;
    AddListing(scratch_, std::string(), &lines);
    // Sorting makes the result independent of the order in which the registry enumerates, so tests
    // can compare it with a fixed list.
    std::sort(lines.begin(), lines.end());
    return lines;
  }

 private:
  // Opens with full access, so the caller can write values; it must close any non-null key it gets
  // back.
  HKEY Create(const std::string& below) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, Path(below).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return nullptr;
    }
    return key;
  }

  // The values of the key at `path` and then its subkeys, each line after `prefix`.
  static void AddListing(const std::string& path, const std::string& prefix,
                         std::vector<std::string>* lines) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    char name[256];
    char data[1024];
    for (DWORD i = 0;; ++i) {
      DWORD nameSize = sizeof name;
      // One byte is held back so the terminator added below always fits, even when the data fills
      // the buffer.
      DWORD dataSize = sizeof data - 1;
      DWORD type = 0;
      if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data),
                        &dataSize) != ERROR_SUCCESS) {
        break;
      }
      // The stored bytes need not end in a NUL, so the string is ended by hand at the reported
      // length.
      data[dataSize] = '\0';
      lines->push_back(prefix + name + "=" + data);
    }
    // Subkey names are collected first and the key is closed before recursing, so only one handle
    // is open at each step of the descent.
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
      DWORD nameSize = sizeof name;
      if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      subkeys.push_back(name);
    }
    RegCloseKey(key);
    for (const std::string& subkey : subkeys) {
      // Each subkey gets its own line with a trailing backslash before its contents. A value x=1
      // under subkey S yields "S\" and "S\x=1".
      lines->push_back(prefix + subkey + "\\");
      AddListing(path + "\\" + subkey, prefix + subkey + "\\", lines);
    }
  }

  std::string scratch_;
  Win32Registry registry_;
};

}  // namespace

std::unique_ptr<RegistryEnv> MakeRegistryEnv() { return std::make_unique<Win32RegistryEnv>(); }

}  // namespace uninstall
