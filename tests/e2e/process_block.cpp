#include "process_block.h"

#include <winternl.h>

#include <cstddef>
#include <vector>

namespace e2e {
namespace {

using QueryInformationProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// The start of the process parameters as the system lays them out; winternl.h keeps the
// working folder among its reserved fields.
struct ProcessParameters {
  ULONG maximumLength;
  ULONG length;
  ULONG flags;
  ULONG debugFlags;
  HANDLE consoleHandle;
  ULONG consoleFlags;
  HANDLE standardInput;
  HANDLE standardOutput;
  HANDLE standardError;
  UNICODE_STRING currentFolder;
  HANDLE currentFolderHandle;
  UNICODE_STRING dllPath;
  UNICODE_STRING imagePathName;
  UNICODE_STRING commandLine;
};

// The same for a 32-bit process under WoW64, which keeps a block of its own with 32-bit
// pointers: the parameters' address at offset 16 of that block.
struct UnicodeString32 {
  USHORT length;
  USHORT maximumLength;
  ULONG buffer;
};
struct ProcessParameters32 {
  ULONG maximumLength;
  ULONG length;
  ULONG flags;
  ULONG debugFlags;
  ULONG consoleHandle;
  ULONG consoleFlags;
  ULONG standardInput;
  ULONG standardOutput;
  ULONG standardError;
  UnicodeString32 currentFolder;
  ULONG currentFolderHandle;
  UnicodeString32 dllPath;
  UnicodeString32 imagePathName;
  UnicodeString32 commandLine;
};
constexpr PROCESSINFOCLASS kProcessWow64Information = static_cast<PROCESSINFOCLASS>(26);
constexpr size_t kParametersInBlock32 = 16;

UNICODE_STRING Widen(const UnicodeString32& remote) {
  UNICODE_STRING text = {};
  text.Length = remote.length;
  text.MaximumLength = remote.maximumLength;
  text.Buffer = reinterpret_cast<PWSTR>(static_cast<ULONG_PTR>(remote.buffer));
  return text;
}

template <typename T>
bool ReadRemote(HANDLE process, const void* address, T* value) {
  SIZE_T got = 0;
  return ReadProcessMemory(process, address, value, sizeof *value, &got) && got == sizeof *value;
}

bool ReadRemoteText(HANDLE process, const UNICODE_STRING& remote, std::string* text) {
  std::vector<wchar_t> wide(remote.Length / sizeof(wchar_t) + 1, L'\0');
  SIZE_T got = 0;
  if (remote.Length > 0 &&
      (!ReadProcessMemory(process, remote.Buffer, wide.data(), remote.Length, &got) ||
       got != remote.Length)) {
    return false;
  }
  const int count = static_cast<int>(remote.Length / sizeof(wchar_t));
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
  text->assign(static_cast<size_t>(size), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), count, &(*text)[0], size, nullptr, nullptr);
  return true;
}

// The command line and folder of a 32-bit block at `block32`; false when they cannot be read.
bool ReadBlock32(HANDLE process, ULONG_PTR block32, StartedWith* started) {
  ULONG parametersAddress = 0;
  ProcessParameters32 parameters = {};
  const auto* at = reinterpret_cast<const char*>(block32) + kParametersInBlock32;
  if (!ReadRemote(process, at, &parametersAddress) ||
      !ReadRemote(process, reinterpret_cast<const void*>(ULONG_PTR{parametersAddress}),
                  &parameters)) {
    return false;
  }
  started->read =
      ReadRemoteText(process, Widen(parameters.commandLine), &started->commandLine) &&
      ReadRemoteText(process, Widen(parameters.currentFolder), &started->currentFolder) &&
      !started->commandLine.empty();
  return started->read;
}

bool ReadBlock64(HANDLE process, const void* block, StartedWith* started) {
  PEB peb = {};
  ProcessParameters parameters = {};
  if (!ReadRemote(process, block, &peb) ||
      !ReadRemote(process, peb.ProcessParameters, &parameters)) {
    return false;
  }
  started->read = ReadRemoteText(process, parameters.commandLine, &started->commandLine) &&
                  ReadRemoteText(process, parameters.currentFolder, &started->currentFolder) &&
                  !started->commandLine.empty();
  return started->read;
}

}  // namespace

StartedWith ReadStartedWith(HANDLE process) {
  StartedWith started;
  const auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return started;
  ULONG size = 0;
  PROCESS_BASIC_INFORMATION basic = {};
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, &size) != 0) return started;
  const auto block = reinterpret_cast<ULONG_PTR>(basic.PebBaseAddress);
  ULONG_PTR block32 = 0;
  if (query(process, kProcessWow64Information, &block32, sizeof block32, &size) != 0 ||
      block32 == 0) {
    ReadBlock64(process, basic.PebBaseAddress, &started);
    return started;
  }
  // A 32-bit process under WoW64. Windows answers with its 32-bit block's address; Wine may
  // answer only that there is one, so the page after the 64-bit block (where Wine lays the 32-bit
  // one out) and then the 64-bit block itself are tried as well.
  constexpr ULONG_PTR kPage = 0x1000;
  for (ULONG_PTR candidate : {block32, block + kPage}) {
    if (candidate >= 0x10000 && ReadBlock32(process, candidate, &started)) return started;
  }
  ReadBlock64(process, basic.PebBaseAddress, &started);
  return started;
}

}  // namespace e2e
