#pragma once
// Drives the wizard of another process as a user would: finds the window, clicks by posting,
// answers the message box and reads the log list back across the process boundary.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

// Polls `done` every 20 ms until it holds or `timeoutMs` passes.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

// The top-level window with this caption that is not a message box; null when none.
HWND FindWizard(const std::string& caption);
HWND WaitForWizard(const std::string& caption, DWORD timeoutMs);
// The message box (#32770) with this caption; null when none.
HWND FindMessageBox(const std::string& caption);

// A descendant of `parent` of the given class whose text equals `text` (any text when null).
HWND FindChild(HWND parent, const char* className, const char* text);
std::string TextOf(HWND window);

// Posted, not sent: a handler that opens a message box would block a sent click.
void PostClick(HWND button);
// Clicks IDYES or IDNO in a message box.
void Answer(HWND box, int buttonId);

std::vector<std::string> ReadListViewLines(HWND list);

DWORD ProcessOf(HWND window);
// The exit code of a process once it has ended, or STILL_ACTIVE after the timeout.
DWORD WaitForExit(DWORD processId, DWORD timeoutMs);

}  // namespace driver
