#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/fonts.h"

namespace uninstall {

// The font resource table of the session and the system's family. With a trace it records
// "version", "unloadfont PATH ok|fail" and "fontchange".
class FakeFonts : public Fonts {
 public:
  explicit FakeFonts(Trace* trace = nullptr) : trace_(trace) {}

  // A font file loaded in the session (compared without case).
  void AddLoaded(const std::string& path);
  bool IsLoaded(const std::string& path) const;

  bool IsNtFamily() override;
  void UnloadFontFile(const std::string& path) override;
  void BroadcastFontChange() override;

  bool ntFamily = true;
  int versionQueries = 0;
  int broadcasts = 0;
  std::vector<std::string> unloadCalls;

 private:
  static std::string Key(const std::string& path);
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  bool Fails(const char* function) { return InjectedFailure(trace_, function); }

  std::set<std::string> loaded_;
  Trace* trace_;
};

}  // namespace uninstall
