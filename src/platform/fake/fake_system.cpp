/*
 * Records pauses and end calls for tests, and stops a run by throwing ProgramEnded instead of
 * ending the process.
 */
#include "platform/fake/fake_system.h"

namespace uninstall {

void FakeSystem::Pause(uint32_t milliseconds) {
  pauses.push_back(milliseconds);
  Record("pause " + std::to_string(milliseconds));
}

uint32_t FakeSystem::SystemColor(int32_t index) {
  auto it = systemColors.find(index);
  // Any index the test never set reads as 0, which is black.
  return it == systemColors.end() ? 0 : it->second;
}

void FakeSystem::EndProgram() {
  ++endCalls;
  Record("end");
  throw ProgramEnded{};
}

}  // namespace uninstall
