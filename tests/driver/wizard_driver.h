#pragma once
// Drives the wizard of another process as a user would: finds the window, clicks by posting,
// answers the message box and reads the log list back across the process boundary. The
// end-to-end tests, the demo and the benchmarks drive it through this library.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/wizard_controls.h"

namespace driver {

// Polls `done` every `pollMs` until it holds or `timeoutMs` passes.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 20);

// The wizard (a top-level window of the wizard's class) with this caption; null when none.
HWND FindWizard(const std::string& caption);
// The wizard once it is on screen; null after the timeout.
HWND WaitForWizard(const std::string& caption, DWORD timeoutMs);
// The first visible top-level window of this class, whatever its caption; null after the
// timeout.
HWND WaitForVisibleWindow(const char* className, DWORD timeoutMs, DWORD pollMs = 20);
// The message box (#32770) with this caption; null when none.
HWND FindMessageBox(const std::string& caption);
HWND WaitForMessageBox(const std::string& caption, DWORD timeoutMs);
// Any top-level window of this class (any class when null) with this caption; null when none.
HWND FindTopLevel(const char* className, const std::string& caption);

// A descendant of `parent` of the given class whose text equals `text` (any text when null).
HWND FindChild(HWND parent, const char* className, const char* text);
// A descendant of `parent` by its window id (GetDlgCtrlID), at any depth.
HWND FindControl(HWND parent, int id);
// The control of the wizard that plays this role (the wizard itself for Control::Window).
HWND ControlOf(HWND wizard, uninstall::Control control);
// Asks the window's thread for its text (WM_GETTEXT); empty when it does not answer in time.
std::string TextOf(HWND window);
// The text the system keeps for another process's window, read without sending it a message,
// so that polling adds no work to that window's thread.
std::string CaptionOf(HWND window);
// Polls CaptionOf until it reads `text`; false when the window is gone or after the timeout.
bool WaitForCaption(HWND window, const std::string& text, DWORD timeoutMs, DWORD pollMs = 20);

// Posted, not sent: a handler that opens a message box would block a sent click.
void PostClick(HWND button);
// Clicks IDYES or IDNO in a message box.
void Answer(HWND box, int buttonId);
// The close box of the window: a posted SC_CLOSE.
void PostCloseBox(HWND window);

std::vector<std::string> ReadListViewLines(HWND list);
int ListViewCount(HWND list);

DWORD ProcessOf(HWND window);
// Whether the process has a visible top-level window now.
bool HasVisibleWindow(DWORD processId);
// A handle that can wait for the process and read its exit code and program file; null when
// the process is already gone. Open it while the window exists.
HANDLE OpenProcessOf(HWND window);
// The program file of a running process, as the system reports it.
std::string ProgramFileOf(HANDLE process);
// The exit code of a process once it has ended, or STILL_ACTIVE after the timeout.
DWORD WaitForExit(HANDLE process, DWORD timeoutMs);
DWORD WaitForExit(DWORD processId, DWORD timeoutMs);

}  // namespace driver
