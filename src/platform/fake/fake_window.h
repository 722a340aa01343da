#pragma once
#include <functional>
#include <map>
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

  void SetText(ControlId control, const std::string& text) override;
  std::string Text(ControlId control) override { return state(control).text; }
  void SetVisible(ControlId control, bool visible) override;
  bool IsVisible(ControlId control) override { return state(control).visible; }
  void Show(ControlId control) override;
  void SetEnabled(ControlId control, bool enabled) override;
  bool IsEnabled(ControlId control) override { return state(control).enabled; }
  void SetLeft(ControlId control, int32_t left) override { state(control).left = left; }
  void SetTop(ControlId control, int32_t top) override { state(control).top = top; }
  bool IsChecked(ControlId) override { return checked; }
  void SetChecked(ControlId, bool value) override { checked = value; }
  void SetProgressRange(ControlId bar, int32_t maximum) override;
  int32_t ProgressMaximum(ControlId) override { return progressMaximum; }
  int32_t ProgressPosition(ControlId) override { return progressPosition; }
  void SetProgressPosition(ControlId bar, int32_t position) override;
  void AppendLogItem(ControlId list, const std::string& text) override;
  void ScrollLogPageDown(ControlId list) override;
  // Records "shown LINES POSITION": what the screen shows from then on.
  void ShowProgressNow() override;
  void PostCloseRequest() override;
  void ProcessPendingMessages() override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

  // A control not yet named is shown, enabled, empty, at (0, 0).
  ControlState& state(ControlId control) { return controls[control]; }

  std::map<ControlId, ControlState> controls;
  // One check box, one progress bar and one log list, whichever ids the calls name.
  bool checked = true;
  int32_t progressMaximum = 100;  // a new progress bar's range is 0..100
  int32_t progressPosition = 0;
  std::vector<int32_t> positions;  // every position set, in order; traced as "position N"
  std::vector<std::string> log;
  int pageDowns = 0;
  int pumps = 0;
  int pendingCloseRequests = 0;
  ControlId focus = kFormId;
  std::vector<std::string> questions;  // text and caption of every box shown, "text|caption"
  bool answerYes = false;
  std::function<void()> onCloseRequest;
  std::function<void()> onPump;
  std::function<void()> onAsk;  // runs while the box is open, before it is answered

 private:
  Trace* trace_;
};

}  // namespace uninstall
