#pragma once
// Prototype, for measurement only: the log list's painting held back while a line is appended
// and paged down (WM_SETREDRAW off), and let go after the page-down, either after every line or
// at most once per interval. Every line is still appended and paged down, and every message pump
// still runs; only when the list repaints changes. Every other operation goes to the real window.
#include <cstdint>

#include "instruments.h"
#include "platform/components.h"

namespace uninstall {
namespace bench {

class QuietLogWindow : public Window {
 public:
  // `intervalMs` 0: painting let go after every line.
  QuietLogWindow(ComponentLayer& inner, uint32_t intervalMs);
  void SetText(Control control, const std::string& text) override { inner_.SetText(control, text); }
  std::string Text(Control control) override { return inner_.Text(control); }
  void SetVisible(Control control, bool visible) override;
  bool IsVisible(Control control) override { return inner_.IsVisible(control); }
  void Show(Control control) override { inner_.Show(control); }
  void SetEnabled(Control control, bool enabled) override { inner_.SetEnabled(control, enabled); }
  bool IsEnabled(Control control) override { return inner_.IsEnabled(control); }
  void SetLeft(Control control, int32_t left) override { inner_.SetLeft(control, left); }
  void SetTop(Control control, int32_t top) override { inner_.SetTop(control, top); }
  bool IsChecked() override { return inner_.IsChecked(); }
  void SetChecked(bool checked) override { inner_.SetChecked(checked); }
  void SetProgressRange(int32_t maximum) override { inner_.SetProgressRange(maximum); }
  int32_t ProgressMaximum() override { return inner_.ProgressMaximum(); }
  int32_t ProgressPosition() override { return inner_.ProgressPosition(); }
  void SetProgressPosition(int32_t position) override { inner_.SetProgressPosition(position); }
  void AppendLogItem(const std::string& text) override;
  void ScrollLogPageDown() override;
  void PostCloseRequest() override { inner_.PostCloseRequest(); }
  void ProcessPendingMessages() override { inner_.ProcessPendingMessages(); }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    return inner_.AskYesNo(text, caption);
  }

 private:
  void LetPaint(bool paint);

  ComponentLayer& inner_;
  uintptr_t list_ = 0;
  uint32_t intervalMs_;
  bool painting_ = true;
  int64_t lastLetGo_ = 0;
};

}  // namespace bench
}  // namespace uninstall
