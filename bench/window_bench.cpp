// The whole windowed program against the bare program, driven as a user would, in one Wine
// session: start Uninstall.exe without arguments, click the main button, wait for the finished
// page. Alternates the wizard, the bare removal program and a bare window program.
//   window_bench.exe [runs] [size...]      (defaults: 3 runs, sizes 1000 20000)
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bare_removal.h"
#include "instruments.h"
#include "platform/win32/window_win32.h"
#include "platform/window.h"
#include "sample_install.h"
#include "script/trailer.h"
#include "ui/wizard_controls.h"
#include "wizard_driver.h"

namespace uninstall {
namespace bench {
namespace {

// Subtracted from every click-to-finished time, so clickToFinishedMs and every ratio built from it
// are net of these pauses.
constexpr double kFixedPausesMs = 200 + 1024;
constexpr char kBareClass[] = "BenchBareWindow";
constexpr char kStartText[] = "Uninstall";
constexpr char kFinishText[] = "Finish";
// Thirty minutes: the longest a wizard run or the bare program is waited for.
constexpr DWORD kRunTimeoutMs = 30 * 60 * 1000;

// Cuts the executable's path at its last backslash. main then looks for the Uninstall.exe under
// test one folder above this one.
std::string OwnFolder() {
  char buffer[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  std::string path = buffer;
  return path.substr(0, path.rfind('\\'));
}

// Starts a program without arguments beyond `parameters`; the process handle, or null.
HANDLE Start(const std::string& program, const std::string& parameters) {
  // The program path is quoted as the first token of the command line, so a path with spaces stays
  // one argument. Parameters follow after a single space only when there are any.
  std::string line = "\"" + program + "\"" + (parameters.empty() ? "" : " " + parameters);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The process starts with the program's own folder as its working directory.
  const std::string folder = program.substr(0, program.rfind('\\'));
  if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return nullptr;
  }
  // Only the thread handle is closed here; the caller owns the returned process handle and must
  // close it.
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Finds the process that owns the window and reads its peak working set, converting bytes to MiB
// by dividing by 1024 × 1024. Returns 0 when the process cannot be opened or queried.
double PeakWorkingSetMiB(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) return 0;
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  const BOOL ok = GetProcessMemoryInfo(process, &counters, sizeof counters);
  CloseHandle(process);
  return ok ? static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0) : 0;
}

// The second stage alone, as the relocated copy is started: "end" skips the relocation. Ended
// without a run once its wizard shows.
double SecondStageToVisibleMs(const std::string& program) {
  // Timed from just before the process starts until a visible window of the wizard class is found.
  // Returns 0 when the start fails or no such window appears within the 60,000 ms wait.
  const int64_t started = Now();
  const HANDLE process = Start(program, "end");
  if (!process) return 0;
  HWND wizard = driver::WaitForVisibleWindow(kWizardWindowClass, 60000, 1);
  const double ms = wizard ? Milliseconds(Now() - started) : 0;
  TerminateProcess(process, 0);
  // Waits up to ten seconds for the terminated process to end before closing its handle.
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  return ms;
}

// ok is set only once the finished page has been reached and the program has been told to finish.
// Timing fields can hold figures from a run that failed at a later step.
struct WizardRun {
  bool ok = false;
  double secondStageMs = 0;
  double startToVisibleMs = 0;
  double clickToFinishedMs = 0;
  double peakWorkingSetMiB = 0;
  bool gone = false;
};

WizardRun RunWizard(const Sample& sample, const std::string& script, const std::string& program) {
  WizardRun run;
  // A failed build returns with ok false and every figure at 0.
  if (!BuildInstallation(sample, script)) return run;
  // The second stage is measured on the freshly built installation, before the full start from the
  // first process.
  run.secondStageMs = SecondStageToVisibleMs(program);
  const int64_t started = Now();
  const HANDLE first = Start(program, "");
  if (!first) return run;
  CloseHandle(first);  // it relocates itself and ends; the copy shows the wizard
  HWND wizard = driver::WaitForVisibleWindow(kWizardWindowClass, 60000, 1);
  if (!wizard) return run;
  // Start to visible therefore includes the first process, its relocation and the start of the
  // copy.
  run.startToVisibleMs = Milliseconds(Now() - started);
  HWND mainButton = driver::ControlOf(wizard, Control::MainButton);
  // The run goes on only once the main button shows the start caption, which the first page gives
  // it.
  if (!mainButton || !driver::WaitForCaption(mainButton, kStartText, 10000, 5)) return run;
  Sleep(300);  // the first paint settles before the user clicks
  const int64_t clicked = Now();
  driver::PostClick(mainButton);
  const bool finished = driver::WaitForCaption(mainButton, kFinishText, kRunTimeoutMs, 2);
  // The net time is recorded even when the wait timed out; in that case the run then returns with
  // ok false.
  run.clickToFinishedMs = Milliseconds(Now() - clicked) - kFixedPausesMs;
  if (!finished) return run;
  // The peak working set is read while the wizard process is still alive at the finished page.
  run.peakWorkingSetMiB = PeakWorkingSetMiB(wizard);
  // The process id is taken before the second click, because the window may be gone once the
  // program ends.
  const DWORD wizardProcess = driver::ProcessOf(wizard);
  driver::PostClick(mainButton);  // Finish ends the program
  driver::WaitForExit(wizardProcess, 10000);
  // Checked after the wizard process has ended or the ten-second wait has run out.
  run.gone = InstallationGone(sample);
  run.ok = true;
  return run;
}

struct BareRun {
  double ms = 0;
  double cpuMs = 0;
  bool gone = false;
};

// Rebuilds the same installation and writes its list of removals to a text file named for the
// size. It then runs bare_removal.exe with the list path and the result path. The result's first
// number is read into ms, and the number after its first space into cpuMs.
BareRun RunBareProgram(const Sample& sample, const std::string& script, const std::string& folder) {
  BareRun run;
  if (!BuildInstallation(sample, script)) return run;
  const std::string list = "C:\\ubench\\list" + std::to_string(sample.files) + ".txt";
  const std::string result = "C:\\ubench\\result.txt";
  WriteWholeFile(list, RemovalListText(RemovalsOf(sample)));
  // The old result is deleted first, so the figures read afterwards cannot be those of an earlier
  // run.
  DeleteFileA(result.c_str());
  const HANDLE process = Start(folder + "\\bare_removal.exe", list + " " + result);
  if (!process) return run;
  // Waits up to kRunTimeoutMs before the installation is checked and the result is read.
  WaitForSingleObject(process, kRunTimeoutMs);
  CloseHandle(process);
  run.gone = InstallationGone(sample);
  const std::string times = ReadWholeFile(result);
  run.ms = std::atof(times.c_str());
  const size_t blank = times.find(' ');
  if (blank != std::string::npos) run.cpuMs = std::atof(times.c_str() + blank + 1);
  return run;
}

struct BareWindowRun {
  double startToVisibleMs = 0;
  double peakWorkingSetMiB = 0;
};

// Gives the start-up reference: the time until a visible window of class BenchBareWindow appears,
// then its peak working set after the same 300 ms pause the wizard gets. WM_CLOSE then asks the
// window to end.
BareWindowRun RunBareWindow(const std::string& folder) {
  BareWindowRun run;
  const int64_t started = Now();
  const HANDLE process = Start(folder + "\\bare_window.exe", "");
  if (!process) return run;
  HWND window = driver::WaitForVisibleWindow(kBareClass, 60000, 1);
  if (window) {
    run.startToVisibleMs = Milliseconds(Now() - started);
    Sleep(300);
    run.peakWorkingSetMiB = PeakWorkingSetMiB(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  return run;
}

// The program as a setup builder leaves it: Uninstall.exe with the trailer naming the script.
std::string PlaceProgram(const Sample& sample, const std::string& built) {
  const std::string folder = "C:\\ubench\\bin" + std::to_string(sample.files);
  MakeFolders(folder);
  const std::string program = folder + "\\Uninstall.exe";
  WriteWholeFile(program, ReadWholeFile(built) + PathOnlyTrailerBytes(sample.InstalledScript()));
  return program;
}

struct SizeFigures {
  int32_t files = 0;
  int32_t items = 0;
  std::vector<double> wizard, bare, ratios, wizardStart, secondStage, bareStart;
  double peakMiB = 0;
  double barePeakMiB = 0;
};

// Within each run the wizard, the bare program and the bare window program run in turn, so the
// three alternate. Every run is printed, but only runs whose wizard finished add to the figures,
// and all six vectors are pushed together, so they stay the same length.
SizeFigures MeasureSize(int32_t files, int runs, const std::string& folder,
                        const std::string& built) {
  const Sample sample(files, "C:\\ubench\\win");
  const std::string script = ScriptText(sample);
  const std::string program = PlaceProgram(sample, built);
  SizeFigures figures;
  figures.files = files;
  figures.items = sample.Items();
  for (int i = 0; i < runs; ++i) {
    const WizardRun wizard = RunWizard(sample, script, program);
    const BareRun bare = RunBareProgram(sample, script, folder);
    const double bareMs = bare.ms;
    const bool bareGone = bare.gone;
    const BareWindowRun bareWindow = RunBareWindow(folder);
    std::printf(
        "  N=%-6d run %d: wizard %s%9.1f ms net (start to visible %6.1f ms, second stage %6.1f ms, "
        "peak %5.1f "
        "MiB)%s, bare program %8.1f ms%s, ratio %.2f; bare window visible %6.1f ms\n",
        files, i + 1, wizard.ok ? "" : "FAILED ", wizard.clickToFinishedMs, wizard.startToVisibleMs,
        wizard.secondStageMs, wizard.peakWorkingSetMiB, wizard.gone ? "" : " LEFT ITEMS", bareMs,
        bareGone ? "" : " LEFT ITEMS", wizard.clickToFinishedMs / bareMs,
        bareWindow.startToVisibleMs);
    std::fflush(stdout);
    if (!wizard.ok) continue;
    figures.wizard.push_back(wizard.clickToFinishedMs);
    figures.bare.push_back(bareMs);
    figures.ratios.push_back(wizard.clickToFinishedMs / bareMs);
    figures.wizardStart.push_back(wizard.startToVisibleMs);
    figures.secondStage.push_back(wizard.secondStageMs);
    figures.bareStart.push_back(bareWindow.startToVisibleMs);
    // The peaks keep the largest value seen over the counted runs.
    if (wizard.peakWorkingSetMiB > figures.peakMiB) figures.peakMiB = wizard.peakWorkingSetMiB;
    if (bareWindow.peakWorkingSetMiB > figures.barePeakMiB) {
      figures.barePeakMiB = bareWindow.peakWorkingSetMiB;
    }
  }
  return figures;
}

// Prints medians per size, with per-item microseconds as 1000 × ms / items. For example, 20,000
// files give 22,500 items: 20,000 files plus 2,000 values plus 500 ini entries.
void PrintTable(const std::vector<SizeFigures>& all) {
  std::printf("\n  %7s %7s %14s %12s %7s %13s %12s\n", "files", "items", "wizard ms net", "bare ms",
              "ratio", "wizard us/it", "bare us/it");
  for (const SizeFigures& f : all) {
    const double wizard = Median(f.wizard);
    const double bare = Median(f.bare);
    std::printf("  %7d %7d %14.1f %12.1f %7.2f %13.1f %12.1f\n", f.files, f.items, wizard, bare,
                Median(f.ratios), 1000 * wizard / f.items, 1000 * bare / f.items);
  }
  std::printf(
      "  (medians of the runs above, alternated; wizard = click to finished page minus the "
      "200 ms and 1,024 ms pauses)\n");
  // front and back are the first and last sizes of the plan, in the order they were given.
  const SizeFigures& small = all.front();
  const SizeFigures& large = all.back();
  std::printf("  windowed vs bare at %d files: %.2fx (target at most 2.0x)\n", large.files,
              Median(large.ratios));
  if (all.size() >= 2) {
    // Compares time per item at the two sizes. Example: 1,125 items in 1,125 ms is 1 ms per item,
    // and 22,500 items in 27,000 ms is 1.2 ms per item, which prints 1.20x.
    std::printf("  windowed time per item, %d vs %d files: %.2fx (target at most 1.3x)\n",
                large.files, small.files,
                (Median(large.wizard) / large.items) / (Median(small.wizard) / small.items));
  }
  // The start-up figures of every size are pooled before their medians are taken.
  std::vector<double> wizardStart, secondStage, bareStart;
  for (const SizeFigures& f : all) {
    wizardStart.insert(wizardStart.end(), f.wizardStart.begin(), f.wizardStart.end());
    secondStage.insert(secondStage.end(), f.secondStage.begin(), f.secondStage.end());
    bareStart.insert(bareStart.end(), f.bareStart.begin(), f.bareStart.end());
  }
  std::printf(
      "  start to visible wizard (no arguments, relocation included) %.1f ms vs bare "
      "window program %.1f ms: %.2fx (target at most 1.3x)\n",
      Median(wizardStart), Median(bareStart), Median(wizardStart) / Median(bareStart));
  std::printf(
      "    of which the second stage alone (started with \"end\", no relocation): %.1f ms, "
      "%.2fx the bare window program\n",
      Median(secondStage), Median(secondStage) / Median(bareStart));
  std::printf(
      "  peak working set of the wizard process at the finished page, %d files: %.1f MiB "
      "(bare window program %.1f MiB)\n",
      large.files, large.peakMiB, large.barePeakMiB);
}

}  // namespace
}  // namespace bench
}  // namespace uninstall

// The first argument is the run count, 3 by default, and ParseSizePlan turns the arguments into
// sizes, each with its own run count. The program under test is the Uninstall.exe one folder above
// this executable.
int main(int argc, char** argv) {
  using namespace uninstall::bench;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const SizePlan plan = ParseSizePlan(argc, argv, runs);
  const std::vector<int32_t>& sizes = plan.sizes;
  const std::vector<int>& sizeRuns = plan.runs;
  const std::string folder = OwnFolder();
  const std::string built = folder.substr(0, folder.rfind('\\')) + "\\Uninstall.exe";
  std::printf("Windowed benchmark: %s driven through its window, against bare_removal.exe\n",
              built.c_str());
  std::vector<SizeFigures> all;
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Sizes are measured one after another in plan order, and each keeps its own run count.
    all.push_back(MeasureSize(sizes[i], sizeRuns[i], folder, built));
  }
  PrintTable(all);
  return 0;
}
