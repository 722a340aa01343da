/*
 * Subclasses a progress bar so that an in-range PBM_SETPOS arriving within 100 ms of the last
 * shown position is kept in Pacing instead of reaching the bar. A one-shot timer then hands the
 * latest kept position over. While a position is kept, PBM_GETPOS answers with it, and most other
 * messages hand it over first, so nothing else sees the bar behind. The shared subclass helpers
 * attach and remove the state.
 */
#include "platform/win32/progress_bar_win32.h"

#include <commctrl.h>

#include "platform/win32/subclass_win32.h"

namespace uninstall {
namespace {

constexpr DWORD kShowInterval = 100;
constexpr UINT_PTR kHandOverTimer = 0x5042;

struct Pacing {
  WNDPROC original = nullptr;
  DWORD lastShown = 0;
  bool shown = false;
  bool keeping = false;
  int kept = 0;
};

LRESULT CallBar(const Pacing& state, HWND bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return CallOriginal(state, bar, message, wParam, lParam);
}

void HandOver(Pacing& state, HWND bar) {
  if (!state.keeping) return;
  state.keeping = false;
  KillTimer(bar, kHandOverTimer);
  state.shown = true;
  state.lastShown = GetTickCount();
  CallBar(state, bar, PBM_SETPOS, static_cast<WPARAM>(state.kept));
}

// A position outside the range is left to the bar, which knows how it clamps.
bool InRange(const Pacing& state, HWND bar, int position) {
  PBRANGE range = {};
  CallBar(state, bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  return range.iLow <= position && position <= range.iHigh;
}

LRESULT SetPosition(Pacing& state, HWND bar, WPARAM wParam) {
  const int position = static_cast<int>(wParam);
  const DWORD now = GetTickCount();
  const bool soon = state.shown && now - state.lastShown < kShowInterval;
  // Shown at once when nothing is kept and the bar either showed nothing recently or gets an
  // out-of-range position.
  if (!state.keeping && !(soon && InRange(state, bar, position))) {
    state.shown = true;
    state.lastShown = now;
    return CallBar(state, bar, PBM_SETPOS, wParam);
  }
  // The kept position is shown first, then the bar clamps the new one itself.
  if (state.keeping && !InRange(state, bar, position)) {
    HandOver(state, bar);
    return CallBar(state, bar, PBM_SETPOS, wParam);
  }
  // Returns the previous position, as PBM_SETPOS itself does.
  const LRESULT previous = state.keeping ? state.kept : CallBar(state, bar, PBM_GETPOS);
  // Set only once per interval: 40 ms after the last shown position, it is set for 60 ms. Later
  // calls only replace the kept value.
  if (!state.keeping)
    SetTimer(bar, kHandOverTimer, kShowInterval - (now - state.lastShown), nullptr);
  state.keeping = true;
  state.kept = position;
  return previous;
}

LRESULT CALLBACK PacingProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  Pacing& state = *SubclassStateOf<Pacing>(bar);
  switch (message) {
    case PBM_SETPOS:
      return SetPosition(state, bar, wParam);
    case PBM_GETPOS:
      if (state.keeping) return state.kept;
      break;
    // These neither change nor show the position, so a kept one stays kept.
    case PBM_GETRANGE:
    case WM_PAINT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
      break;
    case WM_TIMER:
      if (wParam != kHandOverTimer) break;
      HandOver(state, bar);
      return 0;
    case WM_NCDESTROY:
      KillTimer(bar, kHandOverTimer);
      return EndSubclass(state, bar, message, wParam, lParam);
    default:
      HandOver(state, bar);
  }
  return CallBar(state, bar, message, wParam, lParam);
}

}  // namespace

void PaceProgressBar(HWND bar) { Subclass<Pacing>(bar, &PacingProcedure); }

void SettleProgressBar(HWND bar) {
  if (Pacing* state = bar ? SubclassStateOf<Pacing>(bar) : nullptr) HandOver(*state, bar);
}

}  // namespace uninstall
