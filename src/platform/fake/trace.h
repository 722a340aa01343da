#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace uninstall {

// One ordered record of the calls that the fakes saw, shared by the fakes of one test so that the
// order across services (a pump, a deletion, a pause) can be asserted.
//
// It also numbers the system calls that can fail, over every fake sharing it, and fails the ones
// a test asks for: call `failAt` (numbered from 1), and with `failFromThenOn` every later one too.
// A fake asks Fails() once at the start of each such call and then gives the failure the real
// call gives (a zero handle, FALSE, nothing done, a short read).
struct Trace {
  std::vector<std::string> calls;
  int64_t failAt = 0;  // 0: no call fails
  bool failFromThenOn = false;
  struct SystemCall {
    const char* function;
    size_t recordedBefore;  // entries of `calls` recorded before it
  };
  std::vector<SystemCall> systemCalls;  // entry N-1 is call N
  int64_t failures = 0;                 // calls failed so far

  void Record(std::string call) { calls.push_back(std::move(call)); }
  void Clear() { calls.clear(); }

  // Numbers one call of `function` and says whether it is to fail.
  bool Fails(const char* function) {
    systemCalls.push_back({function, calls.size()});
    const int64_t number = static_cast<int64_t>(systemCalls.size());
    const bool fail = failAt > 0 && (number == failAt || (failFromThenOn && number > failAt));
    if (fail) ++failures;
    return fail;
  }
};

// For a fake's optional trace.
inline bool InjectedFailure(Trace* trace, const char* function) {
  return trace != nullptr && trace->Fails(function);
}

}  // namespace uninstall
