/*
 * Supplies the benchmark's clocks (QueryPerformanceCounter), process CPU time and peak memory
 * (GetProcessTimes, psapi), medians, per-part tallies with their report, and the Timed*
 * decorators. Each timed decorator method creates a TimedCall on the shared Tallies before
 * forwarding to the wrapped object. Its destructor runs after the forwarded call returns, so the
 * tally gets one call and that call's whole duration. Some window methods forward without timing,
 * and their cost ends up in the report's "rest" line.
 */
#include "instruments.h"

#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace uninstall {
namespace bench {
namespace {

// The counter frequency is fixed at boot, so one query is enough.
int64_t Frequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

}  // namespace

int64_t Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

double Milliseconds(int64_t ticks) {
  // A static local is initialised only on the first call, so every later conversion reuses that
  // frequency.
  static const int64_t frequency = Frequency();
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency);
}

// Takes its argument by value, so sorting leaves the caller's vector untouched. An even count
// averages the two middle values: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// FILETIME counts 100-nanosecond units in two 32-bit halves, so dividing by 10,000 gives
// milliseconds: 25,000,000 units is 2,500 ms. A failed query returns 0.
double ProcessCpuMs(void* process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  const auto hundredNs = [](const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(hundredNs(kernel) + hundredNs(user)) / 10000.0;
}

double OwnCpuMs() { return ProcessCpuMs(GetCurrentProcess()); }

double OwnPeakWorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  // The peak is in bytes; dividing by 1,048,576 gives MiB.
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Creates and deletes the same temp file 500 times, then takes and frees 20,000 heap blocks whose
// sizes cycle from 64 to 575 bytes. Each result is 1000 × ms / count, in microseconds per pair.
CallCosts MeasureCallCosts() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string path = std::string(temp) + "UninstallCallCost.tmp";
  constexpr int kFiles = 500, kBlocks = 20000;
  int64_t start = Now();
  for (int i = 0; i < kFiles; ++i) {
    CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DeleteFileA(path.c_str());
  }
  const double files = 1000 * Milliseconds(Now() - start) / kFiles;
  start = Now();
  for (int i = 0; i < kBlocks; ++i) {
    HeapFree(GetProcessHeap(), 0, HeapAlloc(GetProcessHeap(), 0, 64 + i % 512));
  }
  return {files, 1000 * Milliseconds(Now() - start) / kBlocks};
}

const char* PartName(Part part) {
  // Indexed by Part, so the names must stay in enum order. The array is sized by kPartCount, so
  // adding a Part without a name leaves a null at its slot.
  static const char* const kNames[kPartCount] = {
      "script reads (GetPrivateProfileStringA)",
      "ini writes (WritePrivateProfileStringA)",
      "ini section reads (GetPrivateProfileSectionA)",
      "DeleteFileA",
      "RemoveDirectoryA",
      "file size (FindFirstFileA)",
      "RegOpenKeyExA",
      "RegDeleteValueA",
      "registry listing (RegQueryInfoKeyA, RegEnum*)",
      "RegDeleteKeyA",
      "RegCloseKey",
      "log appends (LVM_GETITEMCOUNT, LVM_INSERTITEMA)",
      "log page-downs (WM_VSCROLL)",
      "message pumps (PeekMessageA loop)",
      "progress bar (PBM_GETRANGE, PBM_GETPOS, PBM_SETPOS)",
      "other window calls",
  };
  return kNames[part];
}

// Parts never called are skipped. "Rest" is totalTicks minus the ticks of every called part: the
// engine's own work plus any timing overhead outside the TimedCall scopes. The per-item figures
// divide each part's time by `items`.
void PrintTallies(const Tallies& tallies, int64_t totalTicks, int32_t items) {
  int64_t counted = 0;
  for (int part = 0; part < kPartCount; ++part) {
    const Tally& tally = tallies[part];
    if (tally.calls == 0) continue;
    counted += tally.ticks;
    std::printf("    %-52s %8lld calls %9.1f ms %5.1f%% %7.2f us/call %7.2f us/item\n",
                PartName(static_cast<Part>(part)), static_cast<long long>(tally.calls),
                Milliseconds(tally.ticks), 100.0 * tally.ticks / totalTicks,
                1000.0 * Milliseconds(tally.ticks) / tally.calls,
                1000.0 * Milliseconds(tally.ticks) / items);
  }
  std::printf("    %-52s %14s %9.1f ms %5.1f%%\n", "rest (the engine's own work, timing)", "",
              Milliseconds(totalTicks - counted), 100.0 * (totalTicks - counted) / totalTicks);
}

std::string TimedProfile::ReadValue(const std::string& file, const std::string& section,
                                    const std::string& key) {
  TimedCall timed(tallies_, ScriptRead);
  return inner_.ReadValue(file, section, key);
}

// Key and section deletions both count as IniWrite, so that line mixes the two.
void TimedProfile::DeleteKey(const std::string& file, const std::string& section,
                             const std::string& key) {
  TimedCall timed(tallies_, IniWrite);
  inner_.DeleteKey(file, section, key);
}

bool TimedProfile::SectionHasLines(const std::string& file, const std::string& section) {
  TimedCall timed(tallies_, IniSectionRead);
  return inner_.SectionHasLines(file, section);
}

void TimedProfile::DeleteSection(const std::string& file, const std::string& section) {
  TimedCall timed(tallies_, IniWrite);
  inner_.DeleteSection(file, section);
}

void TimedFiles::DeleteOneFile(const std::string& path) {
  TimedCall timed(tallies_, FileDelete);
  inner_.DeleteOneFile(path);
}

bool TimedFiles::RemoveEmptyFolder(const std::string& path) {
  TimedCall timed(tallies_, FolderRemove);
  return inner_.RemoveEmptyFolder(path);
}

// Counted under FileSize, matching the FindFirstFileA name in PartName.
bool TimedFiles::IsEmptyOrMissing(const std::string& path) {
  TimedCall timed(tallies_, FileSize);
  return inner_.IsEmptyOrMissing(path);
}

RegistryKey TimedRegistry::OpenKey(uint32_t root, const std::string& path) {
  TimedCall timed(tallies_, RegistryOpen);
  return inner_.OpenKey(root, path);
}

void TimedRegistry::DeleteValue(RegistryKey key, const std::string& name) {
  TimedCall timed(tallies_, RegistryDeleteValue);
  inner_.DeleteValue(key, name);
}

// HasNoSubkeys and HasNoValues share RegistryList, so that line covers both.
bool TimedRegistry::HasNoSubkeys(RegistryKey key) {
  TimedCall timed(tallies_, RegistryList);
  return inner_.HasNoSubkeys(key);
}

bool TimedRegistry::HasNoValues(RegistryKey key) {
  TimedCall timed(tallies_, RegistryList);
  return inner_.HasNoValues(key);
}

bool TimedRegistry::DeleteOpenedKey(RegistryKey key) {
  TimedCall timed(tallies_, RegistryDeleteKey);
  return inner_.DeleteOpenedKey(key);
}

void TimedRegistry::CloseKey(RegistryKey key) {
  TimedCall timed(tallies_, RegistryClose);
  inner_.CloseKey(key);
}

// Each of these control methods is counted under OtherWindowCalls.
void TimedWindow::SetText(ControlId control, const std::string& text) {
  TimedCall timed(tallies_, OtherWindowCalls);
  inner_.SetText(control, text);
}

std::string TimedWindow::Text(ControlId control) {
  TimedCall timed(tallies_, OtherWindowCalls);
  return inner_.Text(control);
}

void TimedWindow::SetVisible(ControlId control, bool visible) {
  TimedCall timed(tallies_, OtherWindowCalls);
  inner_.SetVisible(control, visible);
}

bool TimedWindow::IsVisible(ControlId control) {
  TimedCall timed(tallies_, OtherWindowCalls);
  return inner_.IsVisible(control);
}

void TimedWindow::Show(ControlId control) {
  TimedCall timed(tallies_, OtherWindowCalls);
  inner_.Show(control);
}

void TimedWindow::SetEnabled(ControlId control, bool enabled) {
  TimedCall timed(tallies_, OtherWindowCalls);
  inner_.SetEnabled(control, enabled);
}

bool TimedWindow::IsEnabled(ControlId control) {
  TimedCall timed(tallies_, OtherWindowCalls);
  return inner_.IsEnabled(control);
}

// These four forward without timing, so their time falls into "rest".
void TimedWindow::SetLeft(ControlId control, int32_t left) { inner_.SetLeft(control, left); }
void TimedWindow::SetTop(ControlId control, int32_t top) { inner_.SetTop(control, top); }
bool TimedWindow::IsChecked(ControlId box) { return inner_.IsChecked(box); }
void TimedWindow::SetChecked(ControlId box, bool checked) { inner_.SetChecked(box, checked); }

void TimedWindow::SetProgressRange(ControlId bar, int32_t maximum) {
  TimedCall timed(tallies_, ProgressCalls);
  inner_.SetProgressRange(bar, maximum);
}

int32_t TimedWindow::ProgressMaximum(ControlId bar) {
  TimedCall timed(tallies_, ProgressCalls);
  return inner_.ProgressMaximum(bar);
}

int32_t TimedWindow::ProgressPosition(ControlId bar) {
  TimedCall timed(tallies_, ProgressCalls);
  return inner_.ProgressPosition(bar);
}

void TimedWindow::SetProgressPosition(ControlId bar, int32_t position) {
  TimedCall timed(tallies_, ProgressCalls);
  inner_.SetProgressPosition(bar, position);
}

void TimedWindow::AppendLogItem(ControlId list, const std::string& text) {
  TimedCall timed(tallies_, LogAppend);
  inner_.AppendLogItem(list, text);
}

void TimedWindow::ScrollLogPageDown(ControlId list) {
  TimedCall timed(tallies_, LogPageDown);
  inner_.ScrollLogPageDown(list);
}

void TimedWindow::ShowProgressNow() {
  TimedCall timed(tallies_, OtherWindowCalls);
  inner_.ShowProgressNow();
}

// Not timed, like AskYesNo below.
void TimedWindow::PostCloseRequest() { inner_.PostCloseRequest(); }

void TimedWindow::ProcessPendingMessages() {
  TimedCall timed(tallies_, MessagePump);
  inner_.ProcessPendingMessages();
}

bool TimedWindow::AskYesNo(const std::string& text, const std::string& caption) {
  return inner_.AskYesNo(text, caption);
}

// Any failure gives an empty string: the open, or a failed ReadFile, which leaves `read` at 0.
// GetFileSize is asked only for the low 32 bits of the size.
std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

// Arguments start at index 2 because argv[1] is the default run count. Each size is atoi of the
// whole argument, which stops at a colon; any digits after the colon set that size's run count.
SizePlan ParseSizePlan(int argc, char** argv, int runs) {
  SizePlan plan;
  for (int i = 2; i < argc; ++i) {
    plan.sizes.push_back(std::atoi(argv[i]));
    const char* colon = std::strchr(argv[i], ':');
    plan.runs.push_back(colon ? std::atoi(colon + 1) : runs);
  }
  // Only when no size is given: 1,000 and 20,000 files, each run `runs` times.
  if (plan.sizes.empty()) plan = {{1000, 20000}, {runs, runs}};
  return plan;
}

}  // namespace bench
}  // namespace uninstall
