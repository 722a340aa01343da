#pragma once
// A window without a window: the fake window, whose log lines are only counted and whose pump
// does nothing, so the engine is timed without any painting or message traffic.
#include <cstdint>
#include <string>

#include "platform/fake/fake_window.h"

namespace uninstall {
namespace bench {

class HeadlessWindow : public FakeWindow {
 public:
  void AppendLogItem(ControlId, const std::string& text) override {
    ++lines;
    lastLine = text;
  }
  void ProcessPendingMessages() override {}

  int64_t lines = 0;
  std::string lastLine;
};

}  // namespace bench
}  // namespace uninstall
