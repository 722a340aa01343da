#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A loaded module; 0 means none.
using LibraryHandle = uintptr_t;

class Libraries {
 public:
  virtual ~Libraries() = default;
  // Loads a library by path: for an absolute path, its own folder and the system folders are
  // searched for its dependencies, never the current or temporary folder (LoadLibraryExA with
  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS where the system offers
  // it; LoadLibraryA otherwise and for bare names). 0 on failure.
  virtual LibraryHandle Load(const std::string& path) = 0;
  // GetProcAddress "DllUnregisterServer"; when present, calls it once (stdcall, no arguments)
  // and ignores its HRESULT.
  virtual void CallUnregisterServer(LibraryHandle library) = 0;
  // FreeLibrary.
  virtual void Free(LibraryHandle library) = 0;
};

}  // namespace uninstall
