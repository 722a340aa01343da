/*
 * Declares Libraries over LoadLibrary, DllUnregisterServer and FreeLibrary; the last two ignore a
 * zero handle.
 */
#pragma once
#include "platform/libraries.h"

namespace uninstall {

class Win32Libraries : public Libraries {
 public:
  LibraryHandle Load(const std::string& path) override;
  void CallUnregisterServer(LibraryHandle library) override;
  void Free(LibraryHandle library) override;
};

}  // namespace uninstall
