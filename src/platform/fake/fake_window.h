#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/window.h"

namespace uninstall {

// Records every control's state. Pumping messages delivers queued close requests to
// `onCloseRequest` and then calls `onPump`, so a test can act "from inside" a run.
// Window is a virtual base so that the fake component layer can build on this class. Every
// other stand-in of the run's window derives from this one, so that they agree on what the
// controls do; without a trace no record is even composed, which keeps the benchmark's cheap.
class FakeWindow : public virtual Window {
 public:
  struct ControlState {
    std::string text;
    bool visible = true;
    bool enabled = true;
    int32_t left = 0;
    int32_t top = 0;
  };

  explicit FakeWindow(Trace* trace = nullptr) : trace_(trace) {}

  void SetText(Control control, const std::string& text) override;
  std::string Text(Control control) override { return state(control).text; }
  void SetVisible(Control control, bool visible) override;
  bool IsVisible(Control control) override { return state(control).visible; }
  void Show(Control control) override;
  void SetEnabled(Control control, bool enabled) override;
  bool IsEnabled(Control control) override { return state(control).enabled; }
  void SetLeft(Control control, int32_t left) override { state(control).left = left; }
  void SetTop(Control control, int32_t top) override { state(control).top = top; }
  bool IsChecked() override { return checked; }
  void SetChecked(bool value) override { checked = value; }
  void SetProgressRange(int32_t maximum) override;
  int32_t ProgressMaximum() override { return progressMaximum; }
  int32_t ProgressPosition() override { return progressPosition; }
  void SetProgressPosition(int32_t position) override;
  void AppendLogItem(const std::string& text) override;
  void ScrollLogPageDown() override;
  // Records "shown LINES POSITION": what the screen shows from then on.
  void ShowProgressNow() override;
  void PostCloseRequest() override;
  void ProcessPendingMessages() override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

  ControlState& state(Control control) { return controls[static_cast<int>(control)]; }

  std::array<ControlState, kControlCount> controls{};
  bool checked = true;
  int32_t progressMaximum = 100;  // a new progress bar's range is 0..100
  int32_t progressPosition = 0;
  std::vector<int32_t> positions;  // every position set, in order; traced as "position N"
  std::vector<std::string> log;
  int pageDowns = 0;
  int pumps = 0;
  int pendingCloseRequests = 0;
  Control focus = Control::MainButton;
  std::vector<std::string> questions;  // text and caption of every box shown, "text|caption"
  bool answerYes = false;
  std::function<void()> onCloseRequest;
  std::function<void()> onPump;
  std::function<void()> onAsk;  // runs while the box is open, before it is answered

 private:
  Trace* trace_;
};

}  // namespace uninstall
