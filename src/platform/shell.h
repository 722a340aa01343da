#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A process handle; 0 means none.
using ProcessHandle = uintptr_t;

// ShellExecuteExA request, every other member zero, no owner window and no verb.
struct ExecuteRequest {
  uint32_t mask = 0;       // fMask
  std::string file;        // lpFile, unchanged
  std::string parameters;  // lpParameters, "" passed as an empty string
  std::string directory;   // lpDirectory, "" passed as an empty string
  int32_t show = 0;        // nShow
};

// Starting programs and documents through the shell and the kernel.
class Shell {
 public:
  virtual ~Shell() = default;
  // ShellExecuteExA; gives hProcess (0 when no new process was made).
  virtual ProcessHandle Execute(const ExecuteRequest& request) = 0;
  // WaitForSingleObject(process, milliseconds) == WAIT_TIMEOUT. 0 as process fails at once.
  virtual bool WaitTimedOut(ProcessHandle process, uint32_t milliseconds) = 0;
  // CloseHandle.
  virtual void CloseProcess(ProcessHandle process) = 0;
  // ShellExecuteA with no owner window. An empty verb, parameters or directory is passed as a
  // null pointer (the default verb, no parameters, no working folder). Result ignored.
  virtual void Open(const std::string& verb, const std::string& file, const std::string& parameters,
                    const std::string& directory, int32_t show) = 0;
  // WinExec(commandLine, show). Result ignored.
  virtual void StartCommand(const std::string& commandLine, int32_t show) = 0;
};

// Holds the process handle of one Execute (or 0) and closes it when it goes.
class OwnedProcess {
 public:
  OwnedProcess(Shell& shell, ProcessHandle process) : shell_(shell), process_(process) {}
  ~OwnedProcess() {
    if (process_ != 0) shell_.CloseProcess(process_);
  }
  OwnedProcess(const OwnedProcess&) = delete;
  OwnedProcess& operator=(const OwnedProcess&) = delete;

  ProcessHandle Get() const { return process_; }

 private:
  Shell& shell_;
  ProcessHandle process_;
};

}  // namespace uninstall
