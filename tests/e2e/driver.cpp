/*
 * Drives another process's windows from outside. Both searches walk windows with a callback that
 * fills a search struct passed as LPARAM and stops at the first match. Text is read with
 * WM_GETTEXT under a timeout, clicks are posted, and list view lines are read by placing an
 * LVITEMA and its text buffer inside the list's own process, since the control resolves that
 * pointer in its own address space. Waiting is either polling through WaitUntil or waiting on a
 * process handle.
 */
#include "e2e/driver.h"

#include <commctrl.h>

namespace driver {

// Checks the condition before the clock, so it runs at least once; the unsigned subtraction stays
// right when the tick count wraps.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
}

namespace {

struct TopSearch {
  std::string caption;
  bool messageBox;
  HWND found;
};

BOOL CALLBACK MatchTop(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TopSearch*>(data);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  // Message boxes use the dialog class #32770; the wizard search rejects it, so a box sharing the
  // wizard's caption is never taken for the wizard.
  const bool isBox = lstrcmpA(className, "#32770") == 0;
  if (isBox == search->messageBox && TextOf(window) == search->caption) {
    search->found = window;
    // FALSE stops the walk at the first match in enumeration order.
    return FALSE;
  }
  return TRUE;
}

HWND FindTop(const std::string& caption, bool messageBox) {
  TopSearch search{caption, messageBox, nullptr};
  EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct ChildSearch {
  const char* className;
  const char* text;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  // Class names compare without case, text exactly.
  if (lstrcmpiA(className, search->className) == 0 &&
      (search->text == nullptr || TextOf(window) == search->text)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindWizard(const std::string& caption) { return FindTop(caption, false); }

HWND WaitForWizard(const std::string& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  // Also waits for visibility; on timeout it returns whatever the last poll found, which may be a
  // hidden window or null.
  WaitUntil([&] { return (found = FindWizard(caption)) != nullptr && IsWindowVisible(found); },
            timeoutMs);
  return found;
}

HWND FindMessageBox(const std::string& caption) { return FindTop(caption, true); }

HWND FindChild(HWND parent, const char* className, const char* text) {
  ChildSearch search{className, text, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Text longer than the 1024-byte buffer is cut; a window that does not answer within 5 s, or looks
// hung, gives an empty string.
std::string TextOf(HWND window) {
  char buffer[1024] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 5000, &length)) {
    return std::string();
  }
  return std::string(buffer, length);
}

void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void Answer(HWND box, int buttonId) { PostClick(GetDlgItem(box, buttonId)); }

std::vector<std::string> ReadListViewLines(HWND list) {
  std::vector<std::string> lines;
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  // VM rights are needed to allocate, write and read memory in the list's process.
  HANDLE process = OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
      processId);
  if (!process) return lines;
  constexpr SIZE_T kTextSize = 4096;
  // One remote block holds the LVITEMA followed by a 4096-byte text buffer that pszText points
  // into.
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE));
  const LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; remote && i < count; ++i) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = remote + sizeof(LVITEMA);
    item.cchTextMax = static_cast<int>(kTextSize);
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    // The returned length counts the characters the control copied.
    const LRESULT length = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(remote));
    char text[kTextSize] = {};
    // Reads one byte less than the buffer so the local copy stays null-terminated.
    ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kTextSize - 1, nullptr);
    lines.emplace_back(text, static_cast<size_t>(length));
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return lines;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// STILL_ACTIVE both when the process cannot be opened and on timeout.
DWORD WaitForExit(DWORD processId, DWORD timeoutMs) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

}  // namespace driver
