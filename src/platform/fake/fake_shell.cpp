/*
 * Stands in for the shell. `Execute` logs each request, and for a program added with `AddProgram`
 * whose request mask has 0x40 set, gives out a process handle recording how many waits still
 * report it running. `WaitTimedOut` counts those waits down and `CloseProcess` marks the handle
 * closed. `Open` and `StartCommand` only record their arguments.
 */
#include "platform/fake/fake_shell.h"
#include "text/ascii.h"

#include <cstdio>

namespace uninstall {

namespace {
constexpr uint32_t kNoCloseProcess = 0x40;

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}
}  // namespace

std::string FakeShell::Key(const std::string& file) { return UpperAscii(file); }

void FakeShell::AddProgram(const std::string& file, int waitsRunning) {
  // `waitsRunning` is how many waits report "running" before "ended". Example: 2 gives running,
  // running, ended.
  programs_[Key(file)] = waitsRunning;
}

bool FakeShell::Usable(ProcessHandle process) {
  if (process == 0) return false;
  auto it = processes_.find(process);
  // Closed handles stay in `processes_` with `open` false, so using one again counts as invalid.
  if (it == processes_.end() || !it->second.open) {
    ++invalidHandleUses;
    return false;
  }
  return true;
}

ProcessHandle FakeShell::Execute(const ExecuteRequest& request) {
  requests.push_back(request);
  Record("execute " + Hex(request.mask) + " " + request.file);
  if (Fails("ShellExecuteExA")) return 0;
  auto program = programs_.find(Key(request.file));
  // Without the 0x40 bit no handle comes back, even for a known program.
  if (program == programs_.end() || (request.mask & kNoCloseProcess) == 0) return 0;
  const ProcessHandle handle = nextHandle_++;
  processes_[handle] = Process{program->second, true};
  ++openProcessHandles;
  return handle;
}

bool FakeShell::WaitTimedOut(ProcessHandle process, uint32_t milliseconds) {
  waitLimits.push_back(milliseconds);
  // WAIT_FAILED, like any result but WAIT_TIMEOUT, ends the caller's wait.
  const bool usable = Usable(process) && !Fails("WaitForSingleObject");
  auto it = processes_.find(process);
  // `usable` implies the handle was found, so `it` is valid whenever it is read.
  const bool running = usable && it->second.waitsLeft > 0;
  if (running) --it->second.waitsLeft;
  Record("wait " + std::to_string(process) + (running ? " running" : " ended"));
  return running;
}

void FakeShell::CloseProcess(ProcessHandle process) {
  Record("closeprocess " + std::to_string(process));
  if (!Usable(process)) return;
  Fails("CloseHandle");  // the program let go of the handle either way
  processes_[process].open = false;
  --openProcessHandles;
}

void FakeShell::Open(const std::string& verb, const std::string& file,
                     const std::string& parameters, const std::string& directory, int32_t show) {
  Record("open " + verb + " " + file);
  if (Fails("ShellExecuteA")) return;
  opens.push_back(OpenCall{verb, file, parameters, directory, show});
  // The callback runs only when the call did not fail, after the call is stored in `opens`.
  if (onOpen) onOpen();
}

void FakeShell::StartCommand(const std::string& commandLine, int32_t show) {
  Record("command " + commandLine);
  if (Fails("WinExec")) return;
  commands.push_back(CommandCall{commandLine, show});
}

}  // namespace uninstall
