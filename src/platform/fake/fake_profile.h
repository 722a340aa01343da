#pragma once
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/trace.h"
#include "platform/profile.h"

namespace uninstall {

// Ini files kept as text in a FakeFileSystem and worked on by the system's profile rules. Like
// the system, a change rewrites the whole file, a call that changes nothing writes nothing, and a
// file whose folder does not exist is never created.
class FakeProfile : public Profile {
 public:
  explicit FakeProfile(FakeFileSystem& files, Trace* trace = nullptr)
      : files_(files), trace_(trace) {}

  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key) override;
  void DeleteKey(const std::string& file, const std::string& section,
                 const std::string& key) override;
  bool SectionHasLines(const std::string& file, const std::string& section) override;
  void DeleteSection(const std::string& file, const std::string& section) override;

 private:
  // "" for a file that does not exist.
  std::string Text(const std::string& file) const;
  void Rewrite(const std::string& file, const std::string& before, const std::string& after);
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  bool Fails(const char* function) { return InjectedFailure(trace_, function); }

  FakeFileSystem& files_;
  Trace* trace_;
};

}  // namespace uninstall
