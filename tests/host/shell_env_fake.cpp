/*
 * Gives the shell contract suite a fake shell whose programs are paths under a scratch Tools
 * folder. Whether a program was started is decided afterwards, by searching what the fake
 * recorded.
 */
#include <algorithm>

#include "contract/shell_env.h"
#include "platform/fake/fake_shell.h"

namespace uninstall {
namespace {

// Upper-cases ASCII letters only, so paths can be compared without regard to case.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A started program is one that a request, an open or a command named.
class FakeShellEnv : public ShellEnv {
 public:
  Shell& shell() override { return shell_; }
  Program AddProgram(const std::string& name, Runs runs) override {
    const std::string file = Scratch() + "\\Tools\\" + name + ".exe";
    // A program that runs a while is registered with 1, any other with 0; each added program is
    // given the argument /q.
    shell_.AddProgram(file, runs == Runs::AWhile ? 1 : 0);
    return {file, "/q"};
  }
  std::string MissingProgram() const override { return Scratch() + "\\Tools\\missing.exe"; }
  std::string Scratch() const override { return "C:\\users\\root\\Temp\\UninstallShellContract"; }
  bool Started(const Program& program) override {
    // The test is a case-blind substring match against each request's file, each open's file and
    // each whole command line, so a path quoted inside a command still counts.
    const std::string file = Upper(program.file);
    const auto names = [&](const std::string& text) {
      return Upper(text).find(file) != std::string::npos;
    };
    return std::any_of(shell_.requests.begin(), shell_.requests.end(),
                       [&](const ExecuteRequest& r) { return names(r.file); }) ||
           std::any_of(shell_.opens.begin(), shell_.opens.end(),
                       [&](const FakeShell::OpenCall& o) { return names(o.file); }) ||
           std::any_of(shell_.commands.begin(), shell_.commands.end(),
                       [&](const FakeShell::CommandCall& c) { return names(c.commandLine); });
  }

 private:
  FakeShell shell_;
};

}  // namespace

std::unique_ptr<ShellEnv> MakeShellEnv() { return std::make_unique<FakeShellEnv>(); }

}  // namespace uninstall
