/*
 * Each setter writes either the per-control map or the single shared check box, progress bar and
 * log, and appends a trace line only when a trace exists. PostCloseRequest only queues a request,
 * which is delivered when ProcessPendingMessages runs, before onPump.
 */
#include "platform/fake/fake_window.h"

#include <algorithm>

namespace uninstall {

void FakeWindow::SetText(ControlId control, const std::string& text) {
  state(control).text = text;
  if (trace_) trace_->Record("text " + std::to_string(control) + " " + text);
}

void FakeWindow::SetVisible(ControlId control, bool visible) { state(control).visible = visible; }

void FakeWindow::Show(ControlId control) {
  state(control).visible = true;
  // Focus moves only to an enabled control; showing a disabled one leaves focus where it was.
  if (state(control).enabled) focus = control;
}

void FakeWindow::SetEnabled(ControlId control, bool enabled) { state(control).enabled = enabled; }

void FakeWindow::SetProgressRange(ControlId, int32_t maximum) {
  progressMaximum = maximum;
  // A new range pulls the current position inside it. Position 80 with maximum 50 becomes 50, and
  // a negative maximum clamps to 0; max(0, ...) keeps the clamp bounds ordered.
  progressPosition = std::clamp(progressPosition, 0, std::max(0, maximum));
  if (trace_) trace_->Record("range " + std::to_string(maximum));
}

void FakeWindow::SetProgressPosition(ControlId, int32_t position) {
  // The stored, recorded and traced value is the clamped one: 150 with the default maximum 100
  // appears as 100.
  progressPosition = std::clamp(position, 0, std::max(0, progressMaximum));
  positions.push_back(progressPosition);
  if (trace_) trace_->Record("position " + std::to_string(progressPosition));
}

void FakeWindow::AppendLogItem(ControlId, const std::string& text) {
  log.push_back(text);
  if (trace_) trace_->Record("append " + text);
}

void FakeWindow::ScrollLogPageDown(ControlId) {
  ++pageDowns;
  if (trace_) trace_->Record("pagedown");
}

void FakeWindow::ShowProgressNow() {
  if (trace_)
    trace_->Record("shown " + std::to_string(log.size()) + " " + std::to_string(progressPosition));
}

void FakeWindow::PostCloseRequest() { ++pendingCloseRequests; }

void FakeWindow::ProcessPendingMessages() {
  ++pumps;
  if (trace_) trace_->Record("pump");
  // The counter is read again after each callback, so a close request posted from onCloseRequest
  // is delivered in this same pump.
  while (pendingCloseRequests > 0) {
    --pendingCloseRequests;
    if (onCloseRequest) onCloseRequest();
  }
  if (onPump) onPump();
}

bool FakeWindow::AskYesNo(const std::string& text, const std::string& caption) {
  questions.push_back(text + "|" + caption);
  if (trace_) trace_->Record("ask " + text);
  if (onAsk) onAsk();
  return answerYes;
}

}  // namespace uninstall
