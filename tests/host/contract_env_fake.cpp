/*
 * Supplies the ContractEnv that host contract tests use. It is an in-memory FakeFileSystem with a
 * FakeProfile built over it, plus a fixed scratch folder created in the constructor.
 * MakeContractEnv returns a new instance on each call, so tests share no file state through it.
 */
#include "contract/contract_env.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_profile.h"

namespace uninstall {
namespace {

class FakeContractEnv : public ContractEnv {
 public:
  FakeContractEnv() { files_.AddFolder(Scratch()); }
  FileSystem& files() override { return files_; }
  Profile& profile() override { return profile_; }
  std::string Scratch() const override { return "C:\\users\\root\\Temp\\UninstallContract"; }
  void AddFolder(const std::string& path) override { files_.AddFolder(path); }
  void WriteBytes(const std::string& path, const std::string& bytes, bool readOnly) override {
    files_.AddFile(path, bytes, readOnly);
  }
  bool ReadBytes(const std::string& path, std::string* bytes) override {
    return files_.ReadText(path, bytes);
  }
  bool Exists(const std::string& path) override { return files_.Exists(path); }

 private:
  FakeFileSystem files_;
  // Declared after files_ so that files_ is constructed first. profile_ is built with a reference
  // to it.
  FakeProfile profile_{files_};
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() { return std::make_unique<FakeContractEnv>(); }

}  // namespace uninstall
