#pragma once
#include <memory>
#include <string>

#include "platform/shell.h"

namespace uninstall {

// A shell to test and programs it can start, each in a fresh scratch folder that is gone when
// the environment is destroyed.
class ShellEnv {
 public:
  enum class Runs { Briefly, AWhile, AndFails };
  // A program and the parameters that let the environment see that it started.
  struct Program {
    std::string file;
    std::string parameters;
  };

  virtual ~ShellEnv() = default;
  virtual Shell& shell() = 0;
  // A program named `name` (".exe" added) that ends at once, runs for a second or two, or ends
  // at once with a failure exit code.
  virtual Program AddProgram(const std::string& name, Runs runs) = 0;
  // A full path where there is no program.
  virtual std::string MissingProgram() const = 0;
  // The scratch folder, without a trailing backslash.
  virtual std::string Scratch() const = 0;
  // Whether the program was started, waiting a few seconds for it to show.
  virtual bool Started(const Program& program) = 0;
};

// The fake on the host, ShellExecuteExA and friends with helper programs on Windows.
std::unique_ptr<ShellEnv> MakeShellEnv();

}  // namespace uninstall
