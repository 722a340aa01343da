#include <windows.h>

#include "contract/registry_env.h"
#include "platform/win32/registry_win32.h"

namespace uninstall {
namespace {

// A fresh key under HKEY_CURRENT_USER\Software\UninstallTests for each test, removed afterwards.
class Win32RegistryEnv : public RegistryEnv {
 public:
  Win32RegistryEnv() {
    static int counter = 0;
    scratch_ = "Software\\UninstallTests\\Contract" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(++counter);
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
    HKEY key = Create(below);
    if (!key) return;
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

 private:
  HKEY Create(const std::string& below) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, Path(below).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return nullptr;
    }
    return key;
  }

  std::string scratch_;
  Win32Registry registry_;
};

}  // namespace

std::unique_ptr<RegistryEnv> MakeRegistryEnv() { return std::make_unique<Win32RegistryEnv>(); }

}  // namespace uninstall
