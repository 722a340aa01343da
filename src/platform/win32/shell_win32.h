/*
 * Windows implementation of the Shell service: it starts files and commands, and it waits on and
 * closes the processes that Execute returns.
 */
#pragma once
#include "platform/shell.h"

namespace uninstall {

class Win32Shell : public Shell {
 public:
  ProcessHandle Execute(const ExecuteRequest& request) override;
  bool WaitTimedOut(ProcessHandle process, uint32_t milliseconds) override;
  void CloseProcess(ProcessHandle process) override;
  void Open(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& directory, int32_t show) override;
  void StartCommand(const std::string& commandLine, int32_t show) override;
};

}  // namespace uninstall
