// The engine against a bare loop of the same system calls, in one Wine session: RunUninstall over
// the Win32 services with a headless window, pauses recorded rather than slept.
//   engine_bench.exe [runs] [size...]      (defaults: 3 runs, sizes 1000 20000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bare_removal.h"
#include "cached_script_profile.h"
#include "engine/uninstall_run.h"
#include "headless_window.h"
#include "instruments.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/fonts_win32.h"
#include "platform/win32/libraries_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/shell_win32.h"
#include "platform/win32/system_win32.h"
#include "sample_install.h"
#include "script/action_sections.h"

namespace uninstall {
namespace bench {
namespace {

// Plain gives the engine the Win32 services directly. Timed wraps files, profile, registry and
// window in the timing decorators. CachedScript swaps only the profile for the in-memory script
// reader.
enum class Mode { Plain, Timed, CachedScript };

// Stays all zeros, with gone false, when the installation could not be built.
struct EngineResult {
  double ms = 0;
  double cpuMs = 0;
  int32_t pauses = 0;
  uint64_t pausedMs = 0;
  bool gone = false;
};

// The name is fixed, so each run overwrites the previous copy. The result of GetTempPathA is not
// checked.
std::string ScriptCopyPath() {
  char buffer[MAX_PATH] = {};
  GetTempPathA(sizeof buffer, buffer);
  return std::string(buffer) + "UninstallBench.ini";
}

EngineResult RunEngine(const Sample& sample, const std::string& script, Mode mode,
                       Tallies* tallies) {
  EngineResult result;
  // A failed build returns the zeroed result, which MeasureSize then reports as something left
  // behind.
  if (!BuildInstallation(sample, script)) return result;
  const std::string copy = ScriptCopyPath();
  // FALSE lets the copy overwrite an existing file of that name.
  CopyFileA(sample.InstalledScript().c_str(), copy.c_str(), FALSE);

  Win32FileSystem realFiles;
  Win32Profile realProfile;
  Win32Registry realRegistry;
  Win32Shell shell;
  Win32Libraries libraries;
  Win32Fonts fonts;
  Win32System realSystem;
  // The services get this recorder as their System, so the run's pauses are counted rather than
  // slept. Every other System call reaches realSystem.
  PauseRecorder system(realSystem);
  TimedFiles timedFiles(realFiles, *tallies);
  TimedProfile timedProfile(realProfile, *tallies);
  TimedRegistry timedRegistry(realRegistry, *tallies);
  // This is built in every mode, and its parse of the copy happens here, before the clock starts,
  // so it never counts toward result.ms.
  CachedScriptProfile cachedProfile(realProfile, copy);
  const bool timed = mode == Mode::Timed;
  // All the decorators exist in every mode. These references only choose which objects the engine
  // talks to, and `*tallies` must therefore point to valid storage even when no timing is wanted.
  FileSystem& files = timed ? static_cast<FileSystem&>(timedFiles) : realFiles;
  Profile& profile = timed                        ? static_cast<Profile&>(timedProfile)
                     : mode == Mode::CachedScript ? static_cast<Profile&>(cachedProfile)
                                                  : realProfile;
  Registry& registry = timed ? static_cast<Registry&>(timedRegistry) : realRegistry;
  Services services{files, profile, registry, shell, libraries, fonts, system};
  HeadlessWindow headless;
  TimedWindow timedWindow(headless, *tallies);
  Window& window = timed ? static_cast<Window&>(timedWindow) : headless;

  // The reader and the settings load go through the same profile as the run, so in Timed mode
  // their reads land in the tallies until they are cleared below.
  ScriptReader reader(profile, copy);
  SettingsTable settings;
  settings.Load(reader);
  // Start-up reads the settings; only the run is counted.
  if (timed) *tallies = Tallies{};
  RunContext run{services, window, reader, settings, sample.InstalledScript(), copy};
  const double cpuStart = OwnCpuMs();
  const int64_t start = Now();
  RunUninstall(run);
  result.ms = Milliseconds(Now() - start);
  result.cpuMs = OwnCpuMs() - cpuStart;
  result.pauses = system.pauses;
  result.pausedMs = system.pausedMs;
  // Checked after the clock stops, so the check is not part of the timed result.
  result.gone = InstallationGone(sample);
  return result;
}

// The removal list is built before the installation and before the clock starts, so only the
// system calls are timed. A failed build returns 0 ms with `*gone` false and leaves `*cpuMs`
// unset.
double RunBare(const Sample& sample, const std::string& script, bool* gone, double* cpuMs) {
  const std::vector<Removal> removals = RemovalsOf(sample);
  *gone = false;
  if (!BuildInstallation(sample, script)) return 0;
  const double cpuStart = OwnCpuMs();
  const int64_t start = Now();
  RunRemovals(removals);
  const double ms = Milliseconds(Now() - start);
  *cpuMs = OwnCpuMs() - cpuStart;
  *gone = InstallationGone(sample);
  return ms;
}

struct SizeResult {
  int32_t items = 0;
  double engineMs = 0;
  double bareMs = 0;
  double cachedMs = 0;
  std::vector<double> ratios;  // engine / bare, each pair measured back to back
  std::vector<double> cpuRatios;
};

// Each run makes three measurements in a fixed order: the plain engine, the bare loop, then the
// cached-script engine. Each one rebuilds the installation first, so every measurement starts from
// a full install.
SizeResult MeasureSize(int32_t files, int runs) {
  const Sample sample(files);
  const std::string script = ScriptText(sample);
  std::vector<double> engine, bare, cached;
  SizeResult result;
  result.items = sample.Items();
  // Only passed so RunEngine can build its Timed decorators; Plain and CachedScript runs never
  // read these counts back.
  Tallies unused{};
  for (int run = 0; run < runs; ++run) {
    const EngineResult one = RunEngine(sample, script, Mode::Plain, &unused);
    bool bareGone = false;
    double bareCpuMs = 0;
    const double bareMs = RunBare(sample, script, &bareGone, &bareCpuMs);
    const EngineResult prototype = RunEngine(sample, script, Mode::CachedScript, &unused);
    if (!one.gone || !bareGone || !prototype.gone) {
      std::printf("  run %d at %d files left something behind\n", run + 1, files);
    }
    std::printf(
        "  N=%-6d run %d: engine %8.1f ms (%d pauses, %llu ms recorded, not slept), bare "
        "%8.1f ms, ratio %.2f; cached-script prototype %8.1f ms\n",
        files, run + 1, one.ms, one.pauses, static_cast<unsigned long long>(one.pausedMs), bareMs,
        one.ms / bareMs, prototype.ms);
    std::printf(
        "              own CPU time: engine %8.1f ms, bare %8.1f ms, ratio %.2f; prototype "
        "%8.1f ms\n",
        one.cpuMs, bareCpuMs, one.cpuMs / bareCpuMs, prototype.cpuMs);
    // Flushing makes each run's lines appear at once, even when stdout is redirected and fully
    // buffered.
    std::fflush(stdout);
    result.cpuRatios.push_back(one.cpuMs / bareCpuMs);
    engine.push_back(one.ms);
    bare.push_back(bareMs);
    cached.push_back(prototype.ms);
    result.ratios.push_back(one.ms / bareMs);
  }
  // These are medians of each time on its own. The ratio printed in main is the median of per-run
  // ratios, which can differ from engineMs / bareMs.
  result.engineMs = Median(engine);
  result.bareMs = Median(bare);
  result.cachedMs = Median(cached);
  return result;
}

// One extra Timed run per size, kept apart from MeasureSize, so the decorators' overhead never
// enters the comparison figures.
void ProfileSize(int32_t files) {
  const Sample sample(files);
  Tallies tallies{};
  const EngineResult result = RunEngine(sample, ScriptText(sample), Mode::Timed, &tallies);
  std::printf(
      "  N=%d (%d items), one timed run: %.1f ms with the timing itself; peak working "
      "set so far %.1f MiB\n",
      files, sample.Items(), result.ms, OwnPeakWorkingSetMiB());
  // Milliseconds(1) is the length of one tick in milliseconds, so dividing turns the run's time
  // back into ticks. For example, 50 ms at 10,000,000 ticks per second gives 500,000 ticks. That
  // total includes the timing itself, which shows up in the "rest" line.
  PrintTallies(tallies, static_cast<int64_t>(result.ms / Milliseconds(1)), sample.Items());
}

// The system's profile reads alone: every item of the run read from the script copy in the run's
// order, nothing removed. Microseconds per read.
double ScriptReadCost(int32_t files) {
  // Only the script copy is written here; no installation is built, so reads find the items but
  // nothing is removed.
  const Sample sample(files);
  const std::string copy = ScriptCopyPath();
  WriteWholeFile(copy, ScriptText(sample));
  DateBack(copy);
  Win32Profile profile;
  ScriptReader reader(profile, copy);
  int64_t reads = 0;
  const int64_t start = Now();
  // `reads` is a fixed count per item kind (three per ini or registry item, one per list file),
  // not a count taken from the reader.
  for (int32_t entry = 0; entry < sample.IniEntries(); ++entry, reads += 3)
    ReadIniItem(reader, entry);
  SelectListSection(reader, 'f');
  // List files and registry values are numbered from 1 here, while ini entries start at 0.
  for (int32_t file = 1; file <= sample.files; ++file, ++reads) ReadListItem(reader, file);
  for (int32_t value = 1; value <= sample.Values(); ++value, reads += 3) {
    ReadRegistryItem(reader, value);
  }
  // Microseconds per read are 1000 × ms / reads, so 300 ms over 60,000 reads gives 5 µs.
  const double us = 1000 * Milliseconds(Now() - start) / static_cast<double>(reads);
  DeleteFileA(copy.c_str());
  return us;
}

}  // namespace
}  // namespace bench
}  // namespace uninstall

int main(int argc, char** argv) {
  using namespace uninstall::bench;
  // atoi gives 0 for text that is not a number, and zero runs leave every median at 0.
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  // Sizes start at argv[2]. An argument such as "20000:1" sets its own run count, because atoi
  // stops at the colon.
  const SizePlan plan = ParseSizePlan(argc, argv, runs);
  const std::vector<int32_t>& sizes = plan.sizes;
  const std::vector<int>& sizeRuns = plan.runs;

  std::printf(
      "Engine benchmark: RunUninstall over the Win32 services, headless window; the two "
      "fixed pauses are recorded instead of slept.\n");
  std::vector<SizeResult> results;
  // ParseSizePlan pushes one run count per size, so sizes and sizeRuns always have the same
  // length.
  for (size_t i = 0; i < sizes.size(); ++i) results.push_back(MeasureSize(sizes[i], sizeRuns[i]));

  std::printf("\n  %7s %7s %12s %12s %7s %12s %12s %14s\n", "files", "items", "engine ms",
              "bare ms", "ratio", "engine us/it", "bare us/it", "cached-script");
  for (size_t i = 0; i < results.size(); ++i) {
    const SizeResult& r = results[i];
    // Per-item microseconds are 1000 × ms / items for each median time.
    std::printf("  %7d %7d %12.1f %12.1f %7.2f %12.1f %12.1f %11.1f ms\n", sizes[i], r.items,
                r.engineMs, r.bareMs, Median(r.ratios), 1000 * r.engineMs / r.items,
                1000 * r.bareMs / r.items, r.cachedMs);
  }
  std::printf(
      "  (medians of the runs above; ratio = median of engine/bare measured back to "
      "back)\n");
  // Compares the last size given with the first, in argument order, not by magnitude.
  if (results.size() >= 2) {
    const SizeResult& small = results.front();
    const SizeResult& large = results.back();
    std::printf("  engine time per item, %d vs %d files: %.2fx (target at most 1.3x)\n",
                sizes.back(), sizes.front(),
                (large.engineMs / large.items) / (small.engineMs / small.items));
  }
  // The plan is never empty, so results.back() always exists; this line reports the last size
  // only.
  std::printf(
      "  engine vs bare loop at %d files: %.2fx (target at most 1.5x); own CPU time ratio "
      "%.2fx\n",
      sizes.back(), Median(results.back().ratios), Median(results.back().cpuRatios));

  // Runs after all untimed measurements, so the decorators cannot affect them.
  std::printf("\nWhere the engine's time goes (every platform call timed):\n");
  for (int32_t files : sizes) ProfileSize(files);

  std::printf(
      "\nThe system's profile reads alone (GetPrivateProfileStringA, every item of the script "
      "in the run's order, nothing removed):\n");
  std::vector<double> readCosts;
  for (int32_t files : sizes) {
    readCosts.push_back(ScriptReadCost(files));
    std::printf("  N=%-6d %8.1f us per read\n", files, readCosts.back());
  }
  if (readCosts.size() >= 2) {
    std::printf("  per read, %d vs %d files: %.2fx\n", sizes.back(), sizes.front(),
                readCosts.back() / readCosts.front());
  }
  return 0;
}
