#pragma once
#include "platform/fake/fake_window.h"

namespace uninstall {
namespace wintest {

// The window of the engine tests under Wine: the fake window, with the "open" check box clear so
// that no run opens a target through the real shell.
class WindowDouble : public FakeWindow {
 public:
  WindowDouble() { checked = false; }
};

}  // namespace wintest
}  // namespace uninstall
