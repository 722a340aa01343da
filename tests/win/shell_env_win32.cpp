#include <windows.h>

#include "contract/shell_env.h"
#include "engine_support.h"
#include "platform/win32/shell_win32.h"

namespace uninstall {
namespace {

// Helper programs copied into a scratch folder; each writes a marker file of its own, which
// shows that it started (sleep_and_mark writes it as it ends).
class Win32ShellEnv : public ShellEnv {
 public:
  Win32ShellEnv() : scratch_("shellcontract") {}
  Shell& shell() override { return shell_; }
  Program AddProgram(const std::string& name, Runs runs) override {
    const std::string file = scratch_.Path("Tools\\" + name + ".exe");
    const std::string marker = scratch_.Path(name + ".marker");
    wintest::CopyHelper(runs == Runs::AndFails ? "fail_at_once.exe" : "sleep_and_mark.exe", file);
    switch (runs) {
      case Runs::Briefly:
        return {file, "0 " + marker};
      case Runs::AWhile:
        return {file, "1500 " + marker};
      case Runs::AndFails:
        break;
    }
    return {file, marker};
  }
  std::string MissingProgram() const override { return scratch_.Path("Tools\\missing.exe"); }
  std::string Scratch() const override {
    const std::string path = scratch_.Path();
    return path.substr(0, path.size() - 1);
  }
  bool Started(const Program& program) override {
    const std::string& parameters = program.parameters;
    return wintest::WaitForFile(parameters.substr(parameters.rfind(' ') + 1), 10000);
  }

 private:
  wintest::ScratchFolder scratch_;
  Win32Shell shell_;
};

}  // namespace

std::unique_ptr<ShellEnv> MakeShellEnv() { return std::make_unique<Win32ShellEnv>(); }

}  // namespace uninstall
