#include "platform/fake/fake_shell.h"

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

std::string FakeShell::Key(const std::string& file) {
  std::string key = file;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void FakeShell::AddProgram(const std::string& file, int waitsRunning) {
  programs_[Key(file)] = waitsRunning;
}

ProcessHandle FakeShell::Execute(const ExecuteRequest& request) {
  requests.push_back(request);
  Record("execute " + Hex(request.mask) + " " + request.file);
  auto program = programs_.find(Key(request.file));
  if (program == programs_.end() || (request.mask & kNoCloseProcess) == 0) return 0;
  const ProcessHandle handle = nextHandle_++;
  processes_[handle] = Process{program->second, true};
  ++openProcessHandles;
  return handle;
}

bool FakeShell::WaitTimedOut(ProcessHandle process, uint32_t milliseconds) {
  waitLimits.push_back(milliseconds);
  auto it = processes_.find(process);
  const bool running = it != processes_.end() && it->second.open && it->second.waitsLeft > 0;
  if (running) --it->second.waitsLeft;
  Record("wait " + std::to_string(process) + (running ? " running" : " ended"));
  return running;
}

void FakeShell::CloseProcess(ProcessHandle process) {
  Record("closeprocess " + std::to_string(process));
  auto it = processes_.find(process);
  if (it == processes_.end() || !it->second.open) return;
  it->second.open = false;
  --openProcessHandles;
}

void FakeShell::Open(const std::string& verb, const std::string& file,
                     const std::string& parameters, const std::string& directory, int32_t show) {
  opens.push_back(OpenCall{verb, file, parameters, directory, show});
  Record("open " + verb + " " + file);
  if (onOpen) onOpen();
}

void FakeShell::StartCommand(const std::string& commandLine, int32_t show) {
  commands.push_back(CommandCall{commandLine, show});
  Record("command " + commandLine);
}

}  // namespace uninstall
