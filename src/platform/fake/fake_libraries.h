#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/libraries.h"

namespace uninstall {

// Libraries by path (compared without case, '/' as '\\'): a path never added does not load. With a
// trace it records "load PATH ok|fail", "unregister PATH" (the export was called), "noexport PATH"
// and "free PATH".
class FakeLibraries : public Libraries {
 public:
  enum class Kind { NotALibrary, WithoutExport, WithExport };

  explicit FakeLibraries(Trace* trace = nullptr) : trace_(trace) {}

  void Add(const std::string& path, Kind kind);

  LibraryHandle Load(const std::string& path) override;
  void CallUnregisterServer(LibraryHandle library) override;
  void Free(LibraryHandle library) override;

  std::vector<std::string> unregistered;  // paths whose export was called, in order
  int loadedCount = 0;                    // loads not yet freed
  int invalidHandleUses = 0;              // calls given a handle that is not loaded

 private:
  static std::string Key(const std::string& path);
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  bool Fails(const char* function) { return InjectedFailure(trace_, function); }

  std::map<std::string, Kind> kinds_;            // by upper-case path
  std::map<LibraryHandle, std::string> loaded_;  // handle -> path as loaded
  LibraryHandle nextHandle_ = 0x10000;
  Trace* trace_;
};

}  // namespace uninstall
