#pragma once
// A window without a window: the run's control operations land in plain fields and pumping
// messages does nothing, so the engine is timed without any painting or message traffic.
#include <array>
#include <string>

#include "platform/window.h"

namespace uninstall {
namespace bench {

class HeadlessWindow : public Window {
 public:
  void SetText(Control control, const std::string& text) override { texts[Index(control)] = text; }
  std::string Text(Control control) override { return texts[Index(control)]; }
  void SetVisible(Control, bool) override {}
  bool IsVisible(Control) override { return true; }
  void Show(Control) override {}
  void SetEnabled(Control, bool) override {}
  bool IsEnabled(Control) override { return true; }
  void SetLeft(Control, int32_t) override {}
  void SetTop(Control, int32_t) override {}
  bool IsChecked() override { return false; }
  void SetChecked(bool) override {}
  void SetProgressRange(int32_t value) override {
    maximum = value;
    position = 0;
  }
  int32_t ProgressMaximum() override { return maximum; }
  int32_t ProgressPosition() override { return position; }
  void SetProgressPosition(int32_t value) override {
    position = value < 0 ? 0 : (value > maximum ? maximum : value);
  }
  void AppendLogItem(const std::string& text) override {
    ++lines;
    lastLine = text;
  }
  void ScrollLogPageDown() override {}
  void ShowProgressNow() override {}
  void PostCloseRequest() override {}
  void ProcessPendingMessages() override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }

  std::array<std::string, kControlCount> texts;
  int32_t maximum = 100;
  int32_t position = 0;
  int64_t lines = 0;
  std::string lastLine;

 private:
  static size_t Index(Control control) { return static_cast<size_t>(control); }
};

}  // namespace bench
}  // namespace uninstall
