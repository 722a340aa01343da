#pragma once
// A control's window procedure replaced by one of ours that keeps some state beside the control
// and passes everything on to the original: the state lives in the control's user data (which
// the standard controls leave to their owner) and goes with the control.
#include <windows.h>

namespace uninstall {

// `State` holds the original procedure as `original`.
template <typename State>
State* SubclassStateOf(HWND control) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

template <typename State>
void Subclass(HWND control, WNDPROC procedure) {
  if (!control || SubclassStateOf<State>(control)) return;
  auto* state = new State;
  SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

template <typename State>
LRESULT CallOriginal(const State& state, HWND control, UINT message, WPARAM wParam = 0,
                     LPARAM lParam = 0) {
  return CallWindowProcA(state.original, control, message, wParam, lParam);
}

// For WM_NCDESTROY, the control's last message: the original procedure comes back and the state
// goes.
template <typename State>
LRESULT EndSubclass(State& state, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC original = state.original;
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  SetWindowLongPtrA(control, GWLP_USERDATA, 0);
  delete &state;
  return CallWindowProcA(original, control, message, wParam, lParam);
}

}  // namespace uninstall
