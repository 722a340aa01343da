/*
 * Carries out the Shell requests with the Windows shell functions. Execute starts a file and may
 * hand back its process handle, which the caller waits on with WaitTimedOut and gives back with
 * CloseProcess. Open and StartCommand start things and return nothing.
 */
#include "platform/win32/shell_win32.h"

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

namespace uninstall {
namespace {

// An empty text as a null pointer, for the members whose null has a meaning of its own.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

// info starts zeroed, so hProcess stays null unless the request's mask asks for the handle and the
// start fills it in. A null handle comes back as 0, which the other two methods accept.
ProcessHandle Win32Shell::Execute(const ExecuteRequest& request) {
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = request.mask;
  info.hwnd = nullptr;
  info.lpVerb = nullptr;
  info.lpFile = request.file.c_str();
  info.lpParameters = request.parameters.c_str();
  info.lpDirectory = request.directory.c_str();
  info.nShow = request.show;
  ShellExecuteExA(&info);
  return reinterpret_cast<ProcessHandle>(info.hProcess);
}

// A zero handle counts as finished at once. Only a wait that runs out gives true; a process that
// ended or a failed wait gives false.
bool Win32Shell::WaitTimedOut(ProcessHandle process, uint32_t milliseconds) {
  if (process == 0) return false;
  return WaitForSingleObject(reinterpret_cast<HANDLE>(process), milliseconds) == WAIT_TIMEOUT;
}

void Win32Shell::CloseProcess(ProcessHandle process) {
  if (process != 0) CloseHandle(reinterpret_cast<HANDLE>(process));
}

void Win32Shell::Open(const std::string& verb, const std::string& file,
                      const std::string& parameters, const std::string& directory, int32_t show) {
  ShellExecuteA(nullptr, OrNull(verb), file.c_str(), OrNull(parameters), OrNull(directory), show);
}

void Win32Shell::StartCommand(const std::string& commandLine, int32_t show) {
  WinExec(commandLine.c_str(), static_cast<UINT>(show));
}

}  // namespace uninstall
