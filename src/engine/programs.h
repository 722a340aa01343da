#pragma once
#include <cstdint>
#include <string>

#include "engine/run_context.h"

namespace uninstall {

// ShellExecuteEx mask bits.
constexpr uint32_t kMaskNoUi = 0x400;
constexpr uint32_t kMaskWaitable = 0x640;  // no UI, keep the process handle, expand variables

// Starts a program or document through the shell, in the folder of its own file. With a wait
// flag of exactly 1 it returns only when the started process has ended, keeping the window
// responsive meanwhile. Nothing is logged or reported.
void RunProgram(RunContext& run, const std::string& file, const std::string& parameters,
                int32_t showCommand, int32_t waitFlag);

// Loads the library, calls its "DllUnregisterServer" export when it has one, and frees it.
void UnregisterLibrary(RunContext& run, const std::string& path);

}  // namespace uninstall
