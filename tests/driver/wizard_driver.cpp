/*
 * Finds windows of another process through enumeration callbacks, polls them with time limits,
 * posts clicks rather than sending them, and reads a list view's item text out of the other
 * process's memory. Each finder fills a small search struct, passes its address as the callback's
 * LPARAM and stops the enumeration at the first match. The waits use WaitUntil or a similar
 * GetTickCount loop. The process helpers open handles by the window's process id, so callers can
 * wait for an exit code.
 */
#include "wizard_driver.h"

#include <commctrl.h>

#include <cstdint>

#include "platform/win32/window_win32.h"
#include "ui/wizard_controls.h"

namespace driver {

// done is checked before the clock, so a condition that already holds returns true even with a
// zero timeout; the unsigned subtraction stays correct when GetTickCount wraps. The last check can
// come up to one poll past the timeout.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(pollMs);
  }
}

namespace {

std::string ClassOf(HWND window) {
  // The zeroed buffer keeps the name terminated and empty when the call fails; longer class names
  // are cut to 63 characters.
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct TopSearch {
  const char* className;
  std::string caption;
  HWND found;
};

// The class is compared exactly, with case, unlike MatchChild. TextOf sends WM_GETTEXT to each
// window whose class passes, so a hung window can cost up to its five-second limit. Returning
// FALSE stops EnumWindows at the first match.
BOOL CALLBACK MatchTop(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TopSearch*>(data);
  if ((search->className == nullptr || ClassOf(window) == search->className) &&
      TextOf(window) == search->caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct ChildSearch {
  const char* className;
  const char* text;
  int id;
  HWND found;
};

// className chooses the mode: with a class, a case-insensitive class match plus an optional exact
// text; without one, a match on the control id alone. EnumChildWindows visits every descendant, so
// nested controls are found too.
BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  const bool matches = search->className
                           ? lstrcmpiA(ClassOf(window).c_str(), search->className) == 0 &&
                                 (search->text == nullptr || TextOf(window) == search->text)
                           : GetDlgCtrlID(window) == search->id;
  if (matches) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindTopLevel(const char* className, const std::string& caption) {
  TopSearch search{className, caption, nullptr};
  EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindWizard(const std::string& caption) {
  return FindTopLevel(uninstall::kWizardWindowClass, caption);
}

HWND WaitForWizard(const std::string& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  // The lambda stores found as it checks. WaitUntil's result is ignored, so visibility is checked
  // again: a wizard that was found but is still hidden at the timeout gives null.
  WaitUntil([&] { return (found = FindWizard(caption)) != nullptr && IsWindowVisible(found); },
            timeoutMs);
  return found && IsWindowVisible(found) ? found : nullptr;
}

HWND WaitForVisibleWindow(const char* className, DWORD timeoutMs, DWORD pollMs) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // FindWindowA returns a single window of the class, so while that one is hidden the wait
        // keeps polling even if another is visible.
        found = FindWindowA(className, nullptr);
        return found != nullptr && IsWindowVisible(found);
      },
      timeoutMs, pollMs);
  return found && IsWindowVisible(found) ? found : nullptr;
}

// #32770 is the system dialog class, which message boxes use.
HWND FindMessageBox(const std::string& caption) { return FindTopLevel("#32770", caption); }

HWND WaitForMessageBox(const std::string& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindMessageBox(caption)) != nullptr && IsWindowVisible(found); },
            timeoutMs);
  return found && IsWindowVisible(found) ? found : nullptr;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
  // className must be non-null here, or MatchChild would fall back to matching id 0.
  ChildSearch search{className, text, 0, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindControl(HWND parent, int id) {
  ChildSearch search{nullptr, nullptr, id, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ControlOf(HWND wizard, uninstall::Control control) {
  // Control::Window has no child id, so it maps to the wizard itself; every other role is looked
  // up by the id that ControlWindowId gives it.
  if (control == uninstall::Control::Window) return wizard;
  return FindControl(wizard, uninstall::ControlWindowId(control));
}

std::string CaptionOf(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

bool WaitForCaption(HWND window, const std::string& text, DWORD timeoutMs, DWORD pollMs) {
  const DWORD start = GetTickCount();
  // A destroyed window reads as empty text, so waiting for an empty caption succeeds once the
  // window is gone.
  while (CaptionOf(window) != text) {
    if (!IsWindow(window) || GetTickCount() - start > timeoutMs) return false;
    Sleep(pollMs);
  }
  return true;
}

std::string TextOf(HWND window) {
  char buffer[1024] = {};
  DWORD_PTR length = 0;
  // SMTO_ABORTIFHUNG with a 5000 ms limit keeps a hung target from stalling the driver; length is
  // the character count the reply reports, at most 1023 here.
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 5000, &length)) {
    return std::string();
  }
  return std::string(buffer, length);
}

void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void Answer(HWND box, int buttonId) { PostClick(GetDlgItem(box, buttonId)); }

void PostCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

int ListViewCount(HWND list) {
  DWORD_PTR count = 0;
  // A hung or vanished list reads as 0 items, so ReadListViewLines returns nothing and a count
  // wait keeps polling.
  if (!SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count)) return 0;
  return static_cast<int>(count);
}

namespace {

// LVITEMA as a 32-bit process lays it out (pointers of 4 bytes), up to the fields that
// LVM_GETITEMTEXTA reads. A 64-bit driver reads the list of a 32-bit program through it.
struct ListItem32 {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  // The text buffer's address in the target process, stored in 4 bytes as a 32-bit LVITEMA holds
  // it.
  uint32_t pszText;
  int cchTextMax;
  int iImage;
  uint32_t lParam;
};

bool Is32BitProcess(HANDLE process) {
#ifdef _WIN64
  BOOL wow64 = FALSE;
  // A failed IsWow64Process call counts as a 64-bit target; a 32-bit build treats every target as
  // 32-bit.
  return IsWow64Process(process, &wow64) && wow64;
#else
  (void)process;
  return true;
#endif
}

// Writes an item asking for the text of line `index` into `remote`, in the layout of the
// list's process; the text goes right after the larger 64-bit item.
void WriteTextRequest(HANDLE process, char* remote, int index, int textSize, bool is32Bit) {
  // The text starts after sizeof(LVITEMA), the larger of the two layouts, so one allocation and
  // one read offset serve either kind of process.
  char* text = remote + sizeof(LVITEMA);
  if (is32Bit) {
    ListItem32 item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text));
    item.cchTextMax = textSize;
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  } else {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = text;
    item.cchTextMax = textSize;
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  }
}

}  // namespace

// LVM_GETITEMTEXTA writes through pointers that must be valid in the list's process, so one
// request-plus-text block is allocated there. Each line's request is written, the message is sent,
// and the text is copied back.
std::vector<std::string> ReadListViewLines(HWND list) {
  std::vector<std::string> lines;
  HANDLE process = OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
      ProcessOf(list));
  if (!process) return lines;
  constexpr SIZE_T kTextSize = 4096;
  const bool is32Bit = Is32BitProcess(process);
  // A 32-bit process's memory lies below 4 GiB, so the address fits the 32-bit item.
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE));
  // The count is read once, so lines added while the loop runs are not read.
  const int count = ListViewCount(list);
  for (int i = 0; remote && i < count; ++i) {
    WriteTextRequest(process, remote, i, static_cast<int>(kTextSize), is32Bit);
    // The reply is the length the list copied, and it becomes the string length; only kTextSize -
    // 1 bytes are read, so the local copy stays terminated.
    const LRESULT length = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(remote));
    char text[kTextSize] = {};
    ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kTextSize - 1, nullptr);
    lines.emplace_back(text, static_cast<size_t>(length));
  }
  // The block is released before the handle is closed, because VirtualFreeEx needs the handle.
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return lines;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

namespace {

struct VisibleSearch {
  DWORD processId;
  bool found;
};

BOOL CALLBACK MatchVisible(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<VisibleSearch*>(data);
  // found stays set once true, and the FALSE return ends the enumeration at the first visible
  // window of the process.
  if (IsWindowVisible(window) && ProcessOf(window) == search->processId) search->found = true;
  return search->found ? FALSE : TRUE;
}

}  // namespace

bool HasVisibleWindow(DWORD processId) {
  VisibleSearch search{processId, false};
  EnumWindows(MatchVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HANDLE OpenProcessOf(HWND window) {
  // The handle is opened by process id, and GetWindowThreadProcessId gives 0 for a destroyed
  // window, so OpenProcess then fails.
  return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE,
                     ProcessOf(window));
}

std::string ProgramFileOf(HANDLE process) {
  char path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  // length goes in as the buffer size and comes back as the written length without the terminator.
  if (!QueryFullProcessImageNameA(process, 0, path, &length)) return std::string();
  return std::string(path, length);
}

DWORD WaitForExit(HANDLE process, DWORD timeoutMs) {
  // A null handle, a timeout and a failed wait all leave STILL_ACTIVE as the result.
  DWORD code = STILL_ACTIVE;
  if (process && WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process, &code);
  }
  return code;
}

DWORD WaitForExit(DWORD processId, DWORD timeoutMs) {
  // Asks only for the rights that the wait and the exit code need; an id that cannot be opened
  // reads as STILL_ACTIVE.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return STILL_ACTIVE;
  const DWORD code = WaitForExit(process, timeoutMs);
  CloseHandle(process);
  return code;
}

}  // namespace driver
