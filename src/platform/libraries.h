#pragma once
#include <cstdint>
#include <string>

namespace uninstall {

// A loaded module; 0 means none.
using LibraryHandle = uintptr_t;

class Libraries {
 public:
  virtual ~Libraries() = default;
  // Loads a library by path. For an absolute path only the library's own folder and the system
  // folder are searched for its dependencies, never the program's own folder, which is the
  // temporary folder after relocation (LoadLibraryExA with LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
  // LOAD_LIBRARY_SEARCH_SYSTEM32, slashes turned into backslashes, where the system offers the
  // flags; LoadLibraryA otherwise). A bare name goes to LoadLibraryA, which the search
  // restriction made at start-up limits to the system folder. 0 on failure.
  virtual LibraryHandle Load(const std::string& path) = 0;
  // GetProcAddress "DllUnregisterServer"; when present, calls it once (stdcall, no arguments)
  // and ignores its HRESULT.
  virtual void CallUnregisterServer(LibraryHandle library) = 0;
  // FreeLibrary.
  virtual void Free(LibraryHandle library) = 0;
};

// Holds one loaded library (or 0) and frees it when it goes.
class OwnedLibrary {
 public:
  OwnedLibrary(Libraries& libraries, LibraryHandle library)
      : libraries_(libraries), library_(library) {}
  ~OwnedLibrary() {
    if (library_ != 0) libraries_.Free(library_);
  }
  OwnedLibrary(const OwnedLibrary&) = delete;
  OwnedLibrary& operator=(const OwnedLibrary&) = delete;

  LibraryHandle Get() const { return library_; }

 private:
  Libraries& libraries_;
  LibraryHandle library_;
};

}  // namespace uninstall
