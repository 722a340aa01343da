/*
 * Windows implementation of the System service; EndProgram never returns, as it ends the process.
 */
#pragma once
#include "platform/system.h"

namespace uninstall {

class Win32System : public System {
 public:
  std::string TempPathAsGiven() override;
  std::string ModuleFileName() override;
  std::string CommandLineText() override;
  void Pause(uint32_t milliseconds) override;
  uint32_t SystemColor(int32_t index) override;
  [[noreturn]] void EndProgram() override;
};

}  // namespace uninstall
