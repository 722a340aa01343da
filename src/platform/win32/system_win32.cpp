#include "platform/win32/system_win32.h"

#include <windows.h>

namespace uninstall {

std::string Win32System::TempPathAsGiven() {
  char buffer[261] = {};
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string Win32System::ModuleFileName() {
  char buffer[261] = {};
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, length < sizeof buffer ? length : 0);
}

std::string Win32System::CommandLineText() {
  const char* line = GetCommandLineA();
  return line ? std::string(line) : std::string();
}

void Win32System::Pause(uint32_t milliseconds) { Sleep(milliseconds); }

uint32_t Win32System::SystemColor(int32_t index) {
  return static_cast<uint32_t>(GetSysColor(index));
}

// The program keeps nothing that the C runtime would have to flush, and the release build runs
// without it: the system's own orderly end (libraries are told, handles closed).
void Win32System::EndProgram() { ExitProcess(0); }

}  // namespace uninstall
