#pragma once
// What another running process was started with, read from its process environment block: the
// command line and the working folder the system gave it, whatever the program did with them.
// The reader is a 64-bit program; a 32-bit process is read through its own 32-bit block.
#include <windows.h>

#include <string>

namespace e2e {

struct StartedWith {
  bool read = false;
  std::string commandLine;
  std::string currentFolder;
};

// `process` needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ.
StartedWith ReadStartedWith(HANDLE process);

}  // namespace e2e
