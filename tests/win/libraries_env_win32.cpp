#include <windows.h>

#include "contract/libraries_env.h"
#include "engine_support.h"
#include "platform/win32/libraries_win32.h"

namespace uninstall {
namespace {

// Private copies of the helper libraries, so that their markers land in the scratch folder and
// the copies can be deleted.
class Win32LibrariesEnv : public LibrariesEnv {
 public:
  Win32LibrariesEnv() : scratch_("librariescontract") {}
  Libraries& libraries() override { return libraries_; }
  std::string AddLibrary(const std::string& name, Kind kind) override {
    const std::string path = scratch_.Path("Lib\\" + name);
    switch (kind) {
      case Kind::WithExport:
        wintest::CopyHelper("unregister_marker.dll", path);
        break;
      case Kind::WithoutExport:
        wintest::CopyHelper("register_only.dll", path);
        break;
      case Kind::RefusesToLoad:
        wintest::CopyHelper("refuse_load.dll", path);
        break;
      case Kind::NotALibrary:
        wintest::WriteText(path, "not a library");
        break;
    }
    return path;
  }
  std::string Scratch() const override {
    const std::string path = scratch_.Path();
    // Drops the last character of the scratch path, the separator it ends with, so the folder
    // comes back bare.
    return path.substr(0, path.size() - 1);
  }
  // unregister_marker.dll writes one line per call.
  int UnregisterCalls(const std::string& path) override {
    // A missing marker means the export never ran. Otherwise each call appended one newline-ended
    // line, so two calls leave "unregistered\n" twice and give 2.
    if (!wintest::PathExists(path + ".unregistered")) return 0;
    const std::string text = wintest::ReadText(path + ".unregistered");
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
  }
  // GetModuleHandleA with the full path finds only a module this process has loaded; the handle
  // converts to true or false.
  bool IsLoaded(const std::string& path) override { return GetModuleHandleA(path.c_str()); }

 private:
  wintest::ScratchFolder scratch_;
  Win32Libraries libraries_;
};

}  // namespace

std::unique_ptr<LibrariesEnv> MakeLibrariesEnv() { return std::make_unique<Win32LibrariesEnv>(); }

}  // namespace uninstall
