/*
 * Gives out increasing handles from 0x10000 for paths added earlier, and keeps handle-to-path in
 * `loaded_` so `CallUnregisterServer` and `Free` can tell what a handle names. Calls with an
 * unknown handle only add to `invalidHandleUses`.
 */
#include "platform/fake/fake_libraries.h"
#include "text/ascii.h"

namespace uninstall {

// The system takes a slash in a path for a backslash.
std::string FakeLibraries::Key(const std::string& path) {
  std::string key = UpperAscii(path);
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  return key;
}

void FakeLibraries::Add(const std::string& path, Kind kind) { kinds_[Key(path)] = kind; }

LibraryHandle FakeLibraries::Load(const std::string& path) {
  auto it = kinds_.find(Key(path));
  // A `NotALibrary` path is known but never loads. Each success takes a new handle, so loading one
  // path twice gives two handles and two counted loads.
  const bool ok = !Fails("LoadLibraryExA") && it != kinds_.end() && it->second != Kind::NotALibrary;
  Record("load " + path + (ok ? " ok" : " fail"));
  if (!ok) return 0;
  const LibraryHandle handle = nextHandle_++;
  loaded_[handle] = path;
  ++loadedCount;
  return handle;
}

void FakeLibraries::CallUnregisterServer(LibraryHandle library) {
  auto it = loaded_.find(library);
  if (it == loaded_.end()) {
    ++invalidHandleUses;
    return;
  }
  // The path loaded earlier was found in `kinds_`, and nothing is ever removed from it, so
  // `operator[]` finds that entry.
  if (Fails("GetProcAddress") || kinds_[Key(it->second)] != Kind::WithExport) {
    Record("noexport " + it->second);
    return;
  }
  unregistered.push_back(it->second);
  Record("unregister " + it->second);
}

void FakeLibraries::Free(LibraryHandle library) {
  auto it = loaded_.find(library);
  if (it == loaded_.end()) {
    ++invalidHandleUses;
    return;
  }
  Record("free " + it->second);
  Fails("FreeLibrary");  // the program let go of the handle either way
  // The handle is forgotten, so using it again counts as an invalid use.
  loaded_.erase(it);
  --loadedCount;
}

}  // namespace uninstall
