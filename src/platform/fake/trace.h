#pragma once
#include <string>
#include <vector>

namespace uninstall {

// One ordered record of the calls that the fakes saw, shared by the fakes of one test so that the
// order across services (a pump, a deletion, a pause) can be asserted.
struct Trace {
  std::vector<std::string> calls;
  void Record(std::string call) { calls.push_back(std::move(call)); }
  void Clear() { calls.clear(); }
};

}  // namespace uninstall
