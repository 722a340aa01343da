#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/shell.h"

namespace uninstall {

// Programs that the shell can start, by file (compared without case). A launch of any other file
// makes no process, as for a missing file; so does a launch without SEE_MASK_NOCLOSEPROCESS, which
// gives the caller no handle. A started process stays running for the number of waits it was
// given, then ends. With a trace it records "execute MASK FILE", "wait H running|ended",
// "closeprocess H", "open VERB FILE" and "command LINE".
class FakeShell : public Shell {
 public:
  struct OpenCall {
    std::string verb, file, parameters, directory;
    int32_t show = 0;
  };
  struct CommandCall {
    std::string commandLine;
    int32_t show = 0;
  };

  explicit FakeShell(Trace* trace = nullptr) : trace_(trace) {}

  // A program the shell can start; its process runs through `waitsRunning` timed-out waits.
  void AddProgram(const std::string& file, int waitsRunning = 0);

  ProcessHandle Execute(const ExecuteRequest& request) override;
  bool WaitTimedOut(ProcessHandle process, uint32_t milliseconds) override;
  void CloseProcess(ProcessHandle process) override;
  void Open(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& directory, int32_t show) override;
  void StartCommand(const std::string& commandLine, int32_t show) override;

  std::vector<ExecuteRequest> requests;
  std::vector<OpenCall> opens;
  std::vector<CommandCall> commands;
  std::vector<uint32_t> waitLimits;  // the limit of every wait call, in order
  int openProcessHandles = 0;        // handles given out and not yet closed
  int invalidHandleUses = 0;         // waits and closes on a handle that is not 0 and not open
  std::function<void()> onOpen;      // runs inside Open, as the started program would begin

 private:
  struct Process {
    int waitsLeft = 0;
    bool open = true;
  };
  static std::string Key(const std::string& file);
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  bool Fails(const char* function) { return InjectedFailure(trace_, function); }
  // Counts a use of a handle that is not open; true when the handle is open.
  bool Usable(ProcessHandle process);

  std::map<std::string, int> programs_;  // by upper-case file: waits a process runs
  std::map<ProcessHandle, Process> processes_;
  ProcessHandle nextHandle_ = 0x200;
  Trace* trace_;
};

}  // namespace uninstall
