#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace uninstall {
namespace wintest {

// A window that remembers what the run did to it: the log lines, control states, the progress
// bar, and how often messages were pumped (with a hook to act from inside a pump).
class WindowDouble : public Window {
 public:
  struct ControlState {
    std::string text;
    bool visible = true;
    bool enabled = true;
  };

  void SetText(Control control, const std::string& text) override { at(control).text = text; }
  std::string Text(Control control) override { return at(control).text; }
  void SetVisible(Control control, bool visible) override { at(control).visible = visible; }
  bool IsVisible(Control control) override { return at(control).visible; }
  void Show(Control control) override { at(control).visible = true; }
  void SetEnabled(Control control, bool enabled) override { at(control).enabled = enabled; }
  bool IsEnabled(Control control) override { return at(control).enabled; }
  void SetLeft(Control, int32_t) override {}
  void SetTop(Control, int32_t) override {}
  bool IsChecked() override { return checked; }
  void SetChecked(bool value) override { checked = value; }
  void SetProgressRange(int32_t maximum) override {
    progressMaximum = maximum;
    progressPosition = 0;
  }
  int32_t ProgressMaximum() override { return progressMaximum; }
  int32_t ProgressPosition() override { return progressPosition; }
  void SetProgressPosition(int32_t position) override {
    progressPosition = position < 0 ? 0 : (position > progressMaximum ? progressMaximum : position);
  }
  void AppendLogItem(const std::string& text) override { log.push_back(text); }
  void ScrollLogPageDown() override {}
  void ShowProgressNow() override {}
  void PostCloseRequest() override {}
  void ProcessPendingMessages() override {
    ++pumps;
    if (onPump) onPump();
  }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }

  ControlState& at(Control control) { return controls[static_cast<int>(control)]; }

  std::array<ControlState, kControlCount> controls{};
  std::vector<std::string> log;
  bool checked = false;
  int32_t progressMaximum = 100;
  int32_t progressPosition = 0;
  int pumps = 0;
  std::function<void()> onPump;
};

}  // namespace wintest
}  // namespace uninstall
