#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// Facts about the process and the machine, and the way out.
class System {
 public:
  virtual ~System() = default;
  // GetTempPathA with a buffer of 261 bytes, as the system gives it.
  virtual std::string TempPathAsGiven() = 0;
  // GetModuleFileNameA(NULL) with a buffer of 261 bytes.
  virtual std::string ModuleFileName() = 0;
  // GetCommandLineA.
  virtual std::string CommandLineText() = 0;
  // Sleep.
  virtual void Pause(uint32_t milliseconds) = 0;
  // GetSysColor(index): 0x00BBGGRR.
  virtual uint32_t SystemColor(int32_t index) = 0;
  // Ends the process at once with exit code 0, through the runtime's orderly end.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace uninstall
