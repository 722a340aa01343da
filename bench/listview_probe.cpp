// The log list alone: a report-mode list view like the wizard's, in a window of its own, taking
// N lines the way the run writes them (append, page down, process messages), each step timed.
// Tells what the list view itself costs per line under this Wine, and what changes it.
//   listview_probe.exe LINES [plain|hidden|noredraw|coalesced|nopagedown|nopump]
// "coalesced" is the program's own log list: painting held while lines arrive and caught up
// ten times a second (platform/win32/log_list_win32.h); the others are the bare list view.
// Built twice: with the program's resources (comctl32 6 through the manifest) and without (5).
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "instruments.h"
#include "platform/win32/log_list_win32.h"

namespace {

using uninstall::bench::Milliseconds;
using uninstall::bench::Now;

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

HWND MakeList(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "ListProbeWindow";
  RegisterClassA(&windowClass);
  HWND form = CreateWindowExA(0, "ListProbeWindow", "List probe", WS_OVERLAPPEDWINDOW, 100, 100,
                              503, 386, nullptr, nullptr, instance, nullptr);
  HWND list = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, 17,
      80, 452, 174, form, reinterpret_cast<HMENU>(106), instance, nullptr);
  LVCOLUMNA column = {};
  column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_FMT;
  column.fmt = LVCFMT_LEFT;
  column.cx = 430;
  column.pszText = const_cast<char*>("");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  ShowWindow(form, SW_SHOWNORMAL);
  UpdateWindow(form);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string mode = argc > 2 ? argv[2] : "plain";
  HWND list = MakeList(GetModuleHandleA(nullptr));
  if (mode == "hidden") ShowWindow(list, SW_HIDE);
  if (mode == "coalesced") uninstall::CoalesceListPainting(list);
  if (mode == "noredraw") SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < 30; ++i) {
    Pump();
    Sleep(10);
  }
  int slowPumps = 0;
  double slowPumpMs = 0;
  int64_t insertTicks = 0, pageTicks = 0, pumpTicks = 0, lastThousand = 0;
  const int64_t start = Now();
  for (int i = 0; i < lines; ++i) {
    if (i == lines - 1000) lastThousand = Now();
    std::string text = "Deleted file C:\\ubench\\app20000\\d123\\file" + std::to_string(i) + ".dat";
    const int64_t t0 = Now();
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = &text[0];
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const int64_t t1 = Now();
    if (mode != "nopagedown") SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    const int64_t t2 = Now();
    if (mode != "nopump") Pump();
    const int64_t t3 = Now();
    insertTicks += t1 - t0;
    pageTicks += t2 - t1;
    pumpTicks += t3 - t2;
    if (Milliseconds(t3 - t2) > 2) {
      ++slowPumps;
      slowPumpMs += Milliseconds(t3 - t2);
    }
  }
  const double total = Milliseconds(Now() - start);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  Pump();
  const LRESULT top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
  const LRESULT page = SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
  SCROLLINFO bar = {sizeof bar, SIF_ALL};
  GetScrollInfo(list, SB_VERT, &bar);
  std::printf("  [top %d page %d count %d bar pos %d max %d]\n", int(top), int(page),
              int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)), bar.nPos, bar.nMax);
  std::printf(
      "  %-10s %6d lines: %8.1f ms, per line %7.1f us (insert %7.1f, page down %7.1f, "
      "pump %6.1f)",
      mode.c_str(), lines, total, 1000 * total / lines, 1000 * Milliseconds(insertTicks) / lines,
      1000 * Milliseconds(pageTicks) / lines, 1000 * Milliseconds(pumpTicks) / lines);
  std::printf("; %d pumps over 2 ms took %.1f ms; peak working set %.1f MiB", slowPumps, slowPumpMs,
              uninstall::bench::OwnPeakWorkingSetMiB());
  if (lines >= 2000) {
    std::printf("; last 1000 lines %.1f us per line", Milliseconds(Now() - lastThousand));
  }
  std::printf("\n");
  return 0;
}
