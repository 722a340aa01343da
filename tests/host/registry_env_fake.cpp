/*
 * Gives the registry contract suite a fake registry in which the tests work below one scratch key,
 * adding and checking keys and values there and listing only what lies beneath it.
 */
#include "contract/registry_env.h"
#include "platform/fake/fake_registry.h"

namespace uninstall {
namespace {

class FakeRegistryEnv : public RegistryEnv {
 public:
  // A value under Software\Other and the empty scratch key exist from the start.
  FakeRegistryEnv() {
    // Neighbours, so that the root and Software are never found empty.
    registry_.SetValue(root(), "Software\\Other", "Kept", "1");
    registry_.AddKey(root(), Path());
  }
  Registry& registry() override { return registry_; }
  std::string ScratchPath() const override { return "Software\\UninstallTests\\Scratch"; }
  void SetValue(const std::string& below, const std::string& name,
                const std::string& data) override {
    registry_.SetValue(root(), Path(below), name, data);
  }
  void AddKey(const std::string& below) override { registry_.AddKey(root(), Path(below)); }
  bool HasKey(const std::string& below) override { return registry_.HasKey(root(), Path(below)); }
  bool HasValue(const std::string& below, const std::string& name) override {
    return registry_.HasValue(root(), Path(below), name);
  }
  std::vector<std::string> Listing() override {
    // Keeps only lines strictly below the scratch key and strips the prefix, so the key's own line
    // and anything outside it drop out.
    const std::string prefix = "HKCU\\" + ScratchPath() + "\\";
    std::vector<std::string> lines;
    for (const std::string& line : registry_.Listing()) {
      if (line.size() > prefix.size() && line.compare(0, prefix.size(), prefix) == 0) {
        lines.push_back(line.substr(prefix.size()));
      }
    }
    return lines;
  }

 private:
  FakeRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryEnv> MakeRegistryEnv() { return std::make_unique<FakeRegistryEnv>(); }

}  // namespace uninstall
