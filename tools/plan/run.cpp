/*
 * Runs the uninstaller's RunUninstall over fake services, after filling a fake filesystem with the
 * Installation. Install must come first so the run finds those files. FillSharedFolders puts a
 * placeholder into shared folders so the run's climbs never empty them. SteppedWindow cuts the log
 * into start lines, one group per progress step, and closing lines. WatchingShell notes installed
 * programs that were already gone when started, and LeftBehind reports the installation folders
 * that remain.
 */
#include "tools/plan/run.h"

#include <set>

#include "engine/run_context.h"
#include "engine/uninstall_run.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_window.h"
#include "script/script_reader.h"
#include "tools/path_facts.h"

namespace uninstall::builder {
namespace {

// A name no Windows path can hold, for the things other applications keep in shared folders.
const char kOtherEntry[] = "<other applications>";

// Cuts the log at every progress step, so that each item's lines can be told apart.
class SteppedWindow : public FakeWindow {
 public:
  // On the first range call, the lines written so far become the start lines.
  void SetProgressRange(ControlId bar, int32_t maximum) override {
    FakeWindow::SetProgressRange(bar, maximum);
    if (!rangeSet) start = std::move(current);
    current.clear();
    rangeSet = true;
  }
  void AppendLogItem(ControlId list, const std::string& text) override {
    FakeWindow::AppendLogItem(list, text);
    current.push_back(text);
  }
  // Each position set after the range closes the current lines as one step. Earlier calls are
  // ignored, so those lines stay with the start. Lines after the last step remain in current and
  // become the closing lines.
  void SetProgressPosition(ControlId bar, int32_t position) override {
    FakeWindow::SetProgressPosition(bar, position);
    if (!rangeSet) return;
    steps.push_back(std::move(current));
    current.clear();
  }

  bool rangeSet = false;
  std::vector<std::string> start;
  std::vector<std::vector<std::string>> steps;
  std::vector<std::string> current;
};

// Notes the programs of the installation that are gone by the time the run starts them.
class WatchingShell : public FakeShell {
 public:
  // Programs are compared through ComparablePath, so spelling differences in a path still match.
  WatchingShell(FakeFileSystem& files, const std::vector<std::string>& programs) : files_(files) {
    for (const std::string& program : programs) installed_.insert(ComparablePath(program));
  }
  // A start counts as missing only for an installed program that the fake filesystem no longer
  // holds at that moment; the call still goes on to FakeShell.
  ProcessHandle Execute(const ExecuteRequest& request) override {
    if (installed_.count(ComparablePath(request.file)) && !files_.Exists(request.file)) {
      startedMissing.push_back(request.file);
    }
    return FakeShell::Execute(request);
  }
  std::vector<std::string> startedMissing;

 private:
  FakeFileSystem& files_;
  std::set<std::string> installed_;
};

// The chain above the path is checked, plus the path itself when it is a folder. Each existing
// shared folder other than a drive root gets the placeholder entry, so it never reads as empty.
void FillSharedFolders(FakeFileSystem& files, const std::string& path) {
  std::vector<std::string> folders = ClimbChain(path);
  if (files.IsFolder(path)) folders.insert(folders.begin(), path);
  for (const std::string& folder : folders) {
    const FolderRole role = RoleOfFolder(folder);
    if (IsShared(role) && role != FolderRole::DriveRoot && files.IsFolder(folder)) {
      files.AddFile(folder + "\\" + kOtherEntry);
    }
  }
}

// Folders go in first, then ini files with their text, then files and programs with content "x".
// An existing path is never overwritten, so a file named both as an ini file and as a plain file
// keeps its ini text.
void Install(FakeFileSystem& files, const Installation& installation) {
  std::vector<std::string> all;
  for (const std::string& folder : installation.folders) {
    files.AddFolder(folder);
    all.push_back(folder);
  }
  const auto addFile = [&](const std::string& path, const std::string& text) {
    if (!files.Exists(path)) files.AddFile(path, text);
    all.push_back(path);
  };
  for (const auto& [path, text] : installation.iniFiles) addFile(path, text);
  for (const std::string& file : installation.files) addFile(file, "x");
  for (const std::string& program : installation.programs) addFile(program, "x");
  for (const std::string& path : all) FillSharedFolders(files, path);
}

// The folders of the installation that the run left, outermost first, with what they hold.
std::vector<std::string> LeftBehind(const FakeFileSystem& files) {
  std::vector<std::string> folders;
  std::vector<std::string> reported;
  const std::vector<std::string> listing = files.Listing();
  for (const std::string& entry : listing) {
    if (entry.empty() || entry.back() != '\\') continue;
    const std::string folder = entry.substr(0, entry.size() - 1);
    if (RoleOfFolder(folder) != FolderRole::None) continue;
    bool inside = false;
    for (const std::string& outer : reported) {
      inside = inside || ComparablePath(folder).rfind(ComparablePath(outer) + "\\", 0) == 0;
    }
    if (inside) continue;
    reported.push_back(folder);
    std::string held;
    for (const std::string& other : listing) {
      const std::string prefix = ComparablePath(folder) + "\\";
      if (ComparablePath(other).rfind(prefix, 0) != 0) continue;
      const std::string rest = other.substr(prefix.size());
      const size_t slash = rest.find('\\');
      // A rest with a backslash anywhere but at its end lies deeper than one level.
      if (slash != std::string::npos && slash + 1 != rest.size()) continue;
      held += (held.empty() ? "" : ", ") + rest;
    }
    folders.push_back(folder + (held.empty() ? " (emptied only after its removal was tried)"
                                             : " (still holding " + held + ")"));
  }
  return folders;
}

}  // namespace

// The run reads the script as a copy in the fake temp folder. Only pauses of exactly 4 ms count as
// paused lines.
SimulatedRun SimulateRun(const ScriptIndex& script, const SettingsTable& settings,
                         const std::string& installedScriptPath, const Installation& installation) {
  FakeFileSystem files;
  Install(files, installation);
  FakeProfile profile(files);
  FakeRegistry registry;
  WatchingShell shell(files, installation.programs);
  FakeLibraries libraries;
  FakeFonts fonts;
  FakeSystem system;
  SteppedWindow window;
  Services services{files, profile, registry, shell, libraries, fonts, system};
  IndexedProfile scriptProfile(script);
  const std::string copyPath = system.tempPath + "Uninstall.ini";
  ScriptReader reader(scriptProfile, copyPath);
  // The run gets a copy, so whatever it changes in the table leaves the caller's settings
  // untouched.
  SettingsTable table = settings;
  RunContext run{services, window, reader, table, installedScriptPath, copyPath};
  RunUninstall(run);

  SimulatedRun result;
  result.start = window.start;
  result.items = window.steps;
  result.closing = window.current;
  result.log = window.log;
  for (uint32_t pause : system.pauses) result.pausedLines += pause == 4 ? 1 : 0;
  // An installation with no files or folders has nothing to leave behind, so no report is made.
  if (!installation.files.empty() || !installation.folders.empty()) {
    result.leftBehind = LeftBehind(files);
  }
  result.startedMissing = shell.startedMissing;
  return result;
}

}  // namespace uninstall::builder
