#include "platform/win32/log_list_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/subclass_win32.h"

namespace uninstall {
namespace {

// How long painting may be held: the list is brought up to date about ten times a second, or
// less often where catching up is slow (under some window systems it takes tens of
// milliseconds), so that it never takes more than about a tenth of the time.
constexpr DWORD kLetGoMilliseconds = 100;
constexpr DWORD kHeldPerLetGo = 10;
constexpr UINT_PTR kLetGoTimer = 0x4C4F;

struct HeldPainting {
  WNDPROC original = nullptr;
  bool held = false;
  int64_t pendingPages = 0;
  DWORD holdMilliseconds = kLetGoMilliseconds;
};

HeldPainting* StateOf(HWND list) { return SubclassStateOf<HeldPainting>(list); }

LRESULT CallList(const HeldPainting& state, HWND list, UINT message, WPARAM wParam = 0,
                 LPARAM lParam = 0) {
  return CallOriginal(state, list, message, wParam, lParam);
}

// Where the counted page-downs would have left the view: each moves one page towards the end,
// clamped at the last page, so together they move that many pages, clamped once.
void ApplyPendingPages(const HeldPainting& state, HWND list, int64_t pages) {
  const int64_t top = CallList(state, list, LVM_GETTOPINDEX);
  const int64_t page = CallList(state, list, LVM_GETCOUNTPERPAGE);
  const int64_t count = CallList(state, list, LVM_GETITEMCOUNT);
  if (page <= 0 || count <= page) return;
  const int64_t target = std::min(top + pages * page, count - page);
  if (target <= top) return;
  // The line that must end up at the bottom of the view brings the view down to it.
  CallList(state, list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(target + page - 1), FALSE);
}

void LetGo(HeldPainting& state, HWND list) {
  if (!state.held) return;
  state.held = false;
  KillTimer(list, kLetGoTimer);
  const int64_t pages = state.pendingPages;
  state.pendingPages = 0;
  const DWORD start = GetTickCount();
  CallList(state, list, WM_SETREDRAW, TRUE);
  ApplyPendingPages(state, list, pages);
  InvalidateRect(list, nullptr, TRUE);
  state.holdMilliseconds = std::max(kLetGoMilliseconds, (GetTickCount() - start) * kHeldPerLetGo);
}

void Hold(HeldPainting& state, HWND list) {
  if (state.held) return;
  state.held = true;
  CallList(state, list, WM_SETREDRAW, FALSE);
  SetTimer(list, kLetGoTimer, state.holdMilliseconds, nullptr);
}

bool IsPageDownRequest(WPARAM wParam, LPARAM lParam) {
  return LOWORD(wParam) == SB_PAGEDOWN && lParam == 0;
}

// Messages that neither show nor depend on where the view stands: they leave painting held.
bool LeavesPaintingHeld(UINT message) {
  switch (message) {
    case LVM_GETITEMCOUNT:
    case LVM_GETCOUNTPERPAGE:
    case LVM_GETITEMTEXTA:
    case LVM_GETITEMTEXTW:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
    case WM_GETDLGCODE:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK HoldingProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HeldPainting& state = *StateOf(list);
  switch (message) {
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
      Hold(state, list);
      break;
    case WM_VSCROLL:
      if (state.held && IsPageDownRequest(wParam, lParam)) {
        ++state.pendingPages;
        return 0;
      }
      LetGo(state, list);
      break;
    case WM_TIMER:
      if (wParam != kLetGoTimer) break;
      LetGo(state, list);
      return 0;
    case WM_NCDESTROY:
      KillTimer(list, kLetGoTimer);
      return EndSubclass(state, list, message, wParam, lParam);
    default:
      if (!LeavesPaintingHeld(message)) LetGo(state, list);
  }
  return CallList(state, list, message, wParam, lParam);
}

}  // namespace

void CoalesceListPainting(HWND list) { Subclass<HeldPainting>(list, &HoldingProcedure); }

void SettleListPainting(HWND list) {
  if (HeldPainting* state = list ? StateOf(list) : nullptr) LetGo(*state, list);
}

}  // namespace uninstall
