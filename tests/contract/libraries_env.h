#pragma once
#include <memory>
#include <string>

#include "platform/libraries.h"

namespace uninstall {

// The library loader to test and libraries of each kind, in a fresh scratch folder that is gone
// when the environment is destroyed.
class LibrariesEnv {
 public:
  enum class Kind {
    WithExport,     // DllUnregisterServer counts its calls
    WithoutExport,  // no DllUnregisterServer
    RefusesToLoad,  // its entry point fails the attach
    NotALibrary,    // a text file
  };

  virtual ~LibrariesEnv() = default;
  virtual Libraries& libraries() = 0;
  // The full path of a new library of this kind named `name`.
  virtual std::string AddLibrary(const std::string& name, Kind kind) = 0;
  // The scratch folder, without a trailing backslash.
  virtual std::string Scratch() const = 0;
  // How often the library's DllUnregisterServer ran.
  virtual int UnregisterCalls(const std::string& path) = 0;
  // Whether the library at `path` is loaded in this process now.
  virtual bool IsLoaded(const std::string& path) = 0;
};

// The fake on the host, the system's loader with helper libraries on Windows.
std::unique_ptr<LibrariesEnv> MakeLibrariesEnv();

}  // namespace uninstall
