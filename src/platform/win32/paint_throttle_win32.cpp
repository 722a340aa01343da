/*
 * Subclasses a control so that paint requests coming within 100 ms of its last paint are validated
 * away and replaced by one timer-driven repaint of the whole control. Each control's Throttle
 * lives in its window user data: ThrottleRepainting creates it and swaps in the procedure, and
 * WM_NCDESTROY puts the original procedure back and deletes it.
 */
#include "platform/win32/paint_throttle_win32.h"

namespace uninstall {
namespace {

constexpr DWORD kPaintInterval = 100;
constexpr UINT_PTR kRepaintTimer = 0x5054;

struct Throttle {
  WNDPROC original = nullptr;
  DWORD lastPaint = 0;
  bool painted = false;
  bool waiting = false;
};

Throttle* StateOf(HWND control) {
  return reinterpret_cast<Throttle*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

// A paint request inside the interval: the part asked for is left as shown for now, and the
// whole control is repainted when the interval is over.
void PutOff(Throttle& state, HWND control, DWORD sinceLast) {
  ValidateRect(control, nullptr);
  // One pending timer covers any number of put-off requests.
  if (state.waiting) return;
  state.waiting = true;
  // Fires when the interval since the last paint is over: 30 ms after a paint, the timer is set
  // for 70 ms.
  SetTimer(control, kRepaintTimer, kPaintInterval - sinceLast, nullptr);
}

LRESULT CALLBACK ThrottlingProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  Throttle& state = *StateOf(control);
  switch (message) {
    case WM_PAINT: {
      const DWORD now = GetTickCount();
      const DWORD sinceLast = now - state.lastPaint;
      // The first paint, and any paint with a nonzero wParam, always goes through.
      if (state.painted && sinceLast < kPaintInterval && wParam == 0) {
        PutOff(state, control, sinceLast);
        return 0;
      }
      state.painted = true;
      state.lastPaint = now;
      break;
    }
    case WM_TIMER:
      if (wParam != kRepaintTimer) break;
      KillTimer(control, kRepaintTimer);
      state.waiting = false;
      // The WM_PAINT this brings comes once the interval has run, so it is normally let through.
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY: {
      KillTimer(control, kRepaintTimer);
      const WNDPROC original = state.original;
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      SetWindowLongPtrA(control, GWLP_USERDATA, 0);
      delete &state;
      return CallWindowProcA(original, control, message, wParam, lParam);
    }
  }
  return CallWindowProcA(state.original, control, message, wParam, lParam);
}

}  // namespace

void ThrottleRepainting(HWND control) {
  // A control whose user data is already set is left alone, so it is never subclassed twice.
  if (!control || StateOf(control)) return;
  auto* state = new Throttle;
  SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ThrottlingProcedure)));
}

}  // namespace uninstall
