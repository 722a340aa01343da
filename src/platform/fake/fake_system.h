#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/system.h"

namespace uninstall {

// Thrown by FakeSystem::EndProgram, so that a test can stop a run where the real program would
// end the process.
struct ProgramEnded {};

// Process facts as set by the test. Pauses take no time; with a trace they record "pause N", and
// EndProgram records "end" before it throws.
class FakeSystem : public System {
 public:
  explicit FakeSystem(Trace* trace = nullptr) : trace_(trace) {}

  // Both give "" when they fail, as the system's length 0 says.
  std::string TempPathAsGiven() override {
    return InjectedFailure(trace_, "GetTempPathA") ? std::string() : tempPath;
  }
  std::string ModuleFileName() override {
    return InjectedFailure(trace_, "GetModuleFileNameA") ? std::string() : moduleFileName;
  }
  std::string CommandLineText() override { return commandLine; }
  void Pause(uint32_t milliseconds) override;
  uint32_t SystemColor(int32_t index) override;
  [[noreturn]] void EndProgram() override;

  std::string tempPath = "C:\\users\\root\\Temp\\";
  std::string moduleFileName = "C:\\Program Files\\Example\\Uninstall.exe";
  std::string commandLine = "\"C:\\Program Files\\Example\\Uninstall.exe\"";
  std::map<int32_t, uint32_t> systemColors;  // index -> 0x00BBGGRR; missing ones are black
  std::vector<uint32_t> pauses;
  int endCalls = 0;

 private:
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  Trace* trace_;
};

}  // namespace uninstall
