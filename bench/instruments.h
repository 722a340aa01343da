#pragma once
// Clocks, medians, and decorators that count and time every call the run makes through the
// platform interfaces, so a benchmark can say where the time goes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/window.h"

namespace uninstall {
namespace bench {

int64_t Now();  // QueryPerformanceCounter ticks
double Milliseconds(int64_t ticks);
double Median(std::vector<double> values);
// User plus kernel time of a process so far, in milliseconds: the work it did itself, whatever
// else the machine ran meanwhile (the wineserver's share is not in it).
double ProcessCpuMs(void* process);
double OwnCpuMs();
// The most memory this process has held in its working set so far, in MiB.
double OwnPeakWorkingSetMiB();
// What a few plain calls cost this process now, in microseconds each: a file created and
// deleted in the temporary folder, and a small heap block taken and given back. Compared before
// and after a run, it tells whether the run left the process slower at everything.
struct CallCosts {
  double filePairUs;
  double heapPairUs;
};
CallCosts MeasureCallCosts();
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The sizes to run and the runs at each, from the arguments after the default run count:
// "1000 20000:1" runs 1,000 files `runs` times and 20,000 files once; none gives 1,000 and 20,000.
struct SizePlan {
  std::vector<int32_t> sizes;
  std::vector<int> runs;
};
SizePlan ParseSizePlan(int argc, char** argv, int runs);

enum Part {
  ScriptRead,  // GetPrivateProfileStringA
  IniWrite,    // WritePrivateProfileStringA (key or section deleted)
  IniSectionRead,
  FileDelete,
  FolderRemove,
  FileSize,
  RegistryOpen,
  RegistryDeleteValue,
  RegistryList,  // RegQueryInfoKeyA and the enumeration, keys and values
  RegistryDeleteKey,
  RegistryClose,
  LogAppend,
  LogPageDown,
  MessagePump,
  ProgressCalls,  // range, position read and set
  OtherWindowCalls,
  kPartCount
};
const char* PartName(Part part);

struct Tally {
  int64_t calls = 0;
  int64_t ticks = 0;
};
using Tallies = std::array<Tally, kPartCount>;

// Adds one call and its time to a tally when it goes out of scope.
class TimedCall {
 public:
  TimedCall(Tallies& tallies, Part part) : tally_(tallies[part]), start_(Now()) {}
  ~TimedCall() {
    ++tally_.calls;
    tally_.ticks += Now() - start_;
  }
  TimedCall(const TimedCall&) = delete;
  TimedCall& operator=(const TimedCall&) = delete;

 private:
  Tally& tally_;
  int64_t start_;
};

// Prints one line per part that was called, with its share of `totalTicks`.
void PrintTallies(const Tallies& tallies, int64_t totalTicks, int32_t items);

class TimedProfile : public Profile {
 public:
  TimedProfile(Profile& inner, Tallies& tallies) : inner_(inner), tallies_(tallies) {}
  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key) override;
  void DeleteKey(const std::string& file, const std::string& section,
                 const std::string& key) override;
  bool SectionHasLines(const std::string& file, const std::string& section) override;
  void DeleteSection(const std::string& file, const std::string& section) override;

 private:
  Profile& inner_;
  Tallies& tallies_;
};

class TimedFiles : public FileSystem {
 public:
  TimedFiles(FileSystem& inner, Tallies& tallies) : inner_(inner), tallies_(tallies) {}
  std::unique_ptr<ReadOnlyFile> OpenForReading(const std::string& path) override {
    return inner_.OpenForReading(path);
  }
  bool IsExistingFile(const std::string& path) override { return inner_.IsExistingFile(path); }
  bool IsExistingPath(const std::string& path) override { return inner_.IsExistingPath(path); }
  bool CopyOver(const std::string& from, const std::string& to) override {
    return inner_.CopyOver(from, to);
  }
  void DeleteOneFile(const std::string& path) override;
  bool RemoveEmptyFolder(const std::string& path) override;
  void DeleteTreeThroughShell(const std::string& entry) override {
    inner_.DeleteTreeThroughShell(entry);
  }
  bool IsEmptyOrMissing(const std::string& path) override;

 private:
  FileSystem& inner_;
  Tallies& tallies_;
};

class TimedRegistry : public Registry {
 public:
  TimedRegistry(Registry& inner, Tallies& tallies) : inner_(inner), tallies_(tallies) {}
  RegistryKey OpenKey(uint32_t root, const std::string& path) override;
  void DeleteValue(RegistryKey key, const std::string& name) override;
  bool HasNoSubkeys(RegistryKey key) override;
  bool HasNoValues(RegistryKey key) override;
  bool DeleteOpenedKey(RegistryKey key) override;
  void CloseKey(RegistryKey key) override;

 private:
  Registry& inner_;
  Tallies& tallies_;
};

// Forwards every window operation, timing the ones the run repeats per item.
class TimedWindow : public Window {
 public:
  TimedWindow(Window& inner, Tallies& tallies) : inner_(inner), tallies_(tallies) {}
  void SetText(ControlId control, const std::string& text) override;
  std::string Text(ControlId control) override;
  void SetVisible(ControlId control, bool visible) override;
  bool IsVisible(ControlId control) override;
  void Show(ControlId control) override;
  void SetEnabled(ControlId control, bool enabled) override;
  bool IsEnabled(ControlId control) override;
  void SetLeft(ControlId control, int32_t left) override;
  void SetTop(ControlId control, int32_t top) override;
  bool IsChecked(ControlId box) override;
  void SetChecked(ControlId box, bool checked) override;
  void SetProgressRange(ControlId bar, int32_t maximum) override;
  int32_t ProgressMaximum(ControlId bar) override;
  int32_t ProgressPosition(ControlId bar) override;
  void SetProgressPosition(ControlId bar, int32_t position) override;
  void AppendLogItem(ControlId list, const std::string& text) override;
  void ScrollLogPageDown(ControlId list) override;
  void ShowProgressNow() override;
  void PostCloseRequest() override;
  void ProcessPendingMessages() override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

 private:
  Window& inner_;
  Tallies& tallies_;
};

// Records the run's pauses instead of sleeping, so its time is net of them.
class PauseRecorder : public System {
 public:
  explicit PauseRecorder(System& inner) : inner_(inner) {}
  std::string TempPathAsGiven() override { return inner_.TempPathAsGiven(); }
  std::string ModuleFileName() override { return inner_.ModuleFileName(); }
  std::string CommandLineText() override { return inner_.CommandLineText(); }
  void Pause(uint32_t milliseconds) override {
    ++pauses;
    pausedMs += milliseconds;
  }
  uint32_t SystemColor(int32_t index) override { return inner_.SystemColor(index); }
  [[noreturn]] void EndProgram() override {
    inner_.EndProgram();
    std::abort();  // not reached: the system's end does not return
  }

  int32_t pauses = 0;
  uint64_t pausedMs = 0;

 private:
  System& inner_;
};

}  // namespace bench
}  // namespace uninstall
