#include <algorithm>

#include "contract/libraries_env.h"
#include "platform/fake/fake_libraries.h"

namespace uninstall {
namespace {

// The fake keeps no files: a library is what was added under its path, and each test loads one
// library at a time, so any load still held is that library's.
// The fake records the path as the caller spelled it.
std::string Spelling(std::string path) {
  for (char& c : path) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
  }
  return path;
}

class FakeLibrariesEnv : public LibrariesEnv {
 public:
  Libraries& libraries() override { return libraries_; }
  std::string AddLibrary(const std::string& name, Kind kind) override {
    const std::string path = Scratch() + "\\Lib\\" + name;
    libraries_.Add(path, kind == Kind::WithExport      ? FakeLibraries::Kind::WithExport
                         : kind == Kind::WithoutExport ? FakeLibraries::Kind::WithoutExport
                                                       : FakeLibraries::Kind::NotALibrary);
    return path;
  }
  std::string Scratch() const override {
    return "C:\\users\\root\\Temp\\UninstallLibrariesContract";
  }
  int UnregisterCalls(const std::string& path) override {
    return static_cast<int>(std::count_if(
        libraries_.unregistered.begin(), libraries_.unregistered.end(),
        [&](const std::string& called) { return Spelling(called) == Spelling(path); }));
  }
  bool IsLoaded(const std::string&) override { return libraries_.loadedCount > 0; }

 private:
  FakeLibraries libraries_;
};

}  // namespace

std::unique_ptr<LibrariesEnv> MakeLibrariesEnv() { return std::make_unique<FakeLibrariesEnv>(); }

}  // namespace uninstall
