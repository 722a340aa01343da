#include "engine/uninstall_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/engine_fixture.h"
#include "support/script_text.h"
#include "ui/wizard.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;
using Script = test::ScriptText;

constexpr uint32_t kHkcu = 0x80000001u;
constexpr uint32_t kHklm = 0x80000002u;
const std::string kApp = "C:\\Program Files\\Example";
const std::string kFontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// The example script: one item of each kind and two files.
Script ExampleScript() {
  Script script = test::ExampleTexts();
  return script.AddRunBefore(kApp + "\\stopservice.exe", "/silent", 0, 1)
      .AddUnregister(kApp + "\\shellext.dll")
      .AddIni("C:\\Windows\\example.ini", "Options", "InstallDir")
      .AddFile(kApp + "\\readme.txt")
      .AddFile(kApp + "\\example.exe")
      .AddFolder(kApp + "\\Data")
      .AddRegistry(1, "Software\\Example\\Settings", "LastFile")
      .AddFont("Example Sans (TrueType)", "C:\\Windows\\Fonts\\exsans.ttf")
      .AddExtra(2, kApp + "\\Cache")
      .AddRunAfter(kApp + "\\goodbye.htm", "", 1, 0);
}

constexpr Setting kCounts[] = {FolderCount,     FontCount,      RegistryCount,
                               IniCount,        FileCount,      ExtraCount,
                               UnregisterCount, RunBeforeCount, RunAfterCount};

class UninstallRun : public ::testing::Test, public EngineFixture {
 protected:
  // What the example installation left on the machine.
  void Install() {
    files.AddFile(kOriginalScript, "[s]\r\n");
    for (const char* name : {"stopservice.exe", "shellext.dll", "readme.txt", "example.exe",
                             "goodbye.htm", "Cache\\a.tmp", "Cache\\sub\\b.tmp"}) {
      files.AddFile(kApp + "\\" + name, "x");
    }
    files.AddFolder(kApp + "\\Data");
    files.AddFile("C:\\Windows\\example.ini", "[Options]\r\nInstallDir=" + kApp + "\r\n");
    files.AddFile("C:\\Windows\\win.ini", "[windows]\r\n");
    files.AddFile("C:\\Windows\\Fonts\\exsans.ttf", "font");
    files.AddFile("C:\\Windows\\Fonts\\arial.ttf", "font");
    files.AddFile(files.currentFolder + "\\Uninstall.exe", "exe");
    registry.SetValue(kHkcu, "Software\\Example\\Settings", "LastFile", "a.txt");
    registry.SetValue(kHkcu, "Software\\Other", "Keep", "1");
    registry.SetValue(kHklm, kFontsKey, "Example Sans (TrueType)", "exsans.ttf");
    registry.SetValue(kHklm, kFontsKey, "Arial (TrueType)", "arial.ttf");
    shell.AddProgram(kApp + "\\stopservice.exe", 2);
    libraries.Add(kApp + "\\shellext.dll", FakeLibraries::Kind::WithExport);
    fonts.AddLoaded("C:\\Windows\\Fonts\\exsans.ttf");
  }

  // Start-up's part: the script copy in place, the settings loaded from it.
  void StartUp(const Script& script_) {
    files.AddFile(kScriptCopy, script_.Text());
    settings.Load(script);
    trace.Clear();
  }

  // The run, and the page the wizard turns to when it returns.
  void Run() {
    RunUninstall(run);
    ShowFinishedPage(window, settings);
  }

  // The close question as the window asks it; Yes ends the program.
  void AnswerCloseRequests(bool yes) {
    window.answerYes = yes;
    window.onCloseRequest = [this] {
      if (window.AskYesNo(settings.Text(CancelQuestionText), "Example Uninstall")) {
        system.EndProgram();
      }
    };
  }

  Lines SystemCalls() const {
    return Calls({"delete",      "rmdir",        "tree",       "size",          "execute",
                  "wait",        "closeprocess", "load",       "unregister",    "noexport",
                  "free",        "inidelkey",    "inisection", "inidelsection", "regopen",
                  "regdelvalue", "regdelkey",    "regclose",   "version",       "unloadfont",
                  "fontchange",  "open",         "pause",      "range",         "at",
                  "append",      "checked"});
  }
};

const Lines kExampleLog = {
    "Deleted file " + kApp + "\\uninst.ini",
    "Unregistered " + kApp + "\\shellext.dll",
    "Deleted file C:\\Windows\\example.ini",
    "Deleted file " + kApp + "\\readme.txt",
    "Deleted file " + kApp + "\\example.exe",
    "Removed folder " + kApp + "\\Data",
    "HKCU\\Software\\Example\\Settings\\LastFile",
    "HKLM\\" + kFontsKey + "\\Example Sans (TrueType)",
    "Removed folder " + kApp + "\\Cache",
    "Done",
};

TEST_F(UninstallRun, ExampleScriptPhaseByPhase) {
  Install();
  StartUp(ExampleScript());
  TraceProgressSteps();
  Run();
  EXPECT_EQ(window.log, kExampleLog);
  const Lines expected = {
      // the installed script; the range is not set yet, so no pause for its line
      "delete " + kApp + "\\uninst.ini", "append Deleted file " + kApp + "\\uninst.ini",
      "rmdir " + kApp + " fail", "range 10", "pause 200",
      // run before, waited for
      "execute 0x640 " + kApp + "\\stopservice.exe", "wait 512 running", "wait 512 running",
      "wait 512 ended", "closeprocess 512", "at 1",
      // unregister: the line first
      "append Unregistered " + kApp + "\\shellext.dll", "pause 4",
      "load " + kApp + "\\shellext.dll ok", "unregister " + kApp + "\\shellext.dll",
      "free " + kApp + "\\shellext.dll", "at 2",
      // ini entry: the emptied file goes
      "inidelkey C:\\Windows\\example.ini|Options|InstallDir",
      "inisection C:\\Windows\\example.ini|Options",
      "inidelsection C:\\Windows\\example.ini|Options", "size C:\\Windows\\example.ini",
      "delete C:\\Windows\\example.ini", "append Deleted file C:\\Windows\\example.ini", "pause 4",
      "rmdir C:\\Windows fail", "at 3",
      // files
      "delete " + kApp + "\\readme.txt", "append Deleted file " + kApp + "\\readme.txt", "pause 4",
      "rmdir " + kApp + " fail", "at 4", "delete " + kApp + "\\example.exe",
      "append Deleted file " + kApp + "\\example.exe", "pause 4", "rmdir " + kApp + " fail", "at 5",
      // folders, only after every file
      "rmdir " + kApp + "\\Data ok", "append Removed folder " + kApp + "\\Data", "pause 4",
      "rmdir " + kApp + " fail", "at 6",
      // registry value and its emptied keys
      "regopen 80000001 Software\\Example\\Settings ok",
      "append HKCU\\Software\\Example\\Settings\\LastFile", "pause 4", "regdelvalue LastFile",
      "regclose", "regopen 80000001 Software\\Example\\Settings ok", "regdelkey ok", "regclose",
      "regopen 80000001 Software\\Example ok", "regdelkey ok", "regclose",
      "regopen 80000001 Software ok", "regclose", "at 7",
      // fonts: one version query, one broadcast
      "version", "regopen 80000002 " + kFontsKey + " ok",
      "append HKLM\\" + kFontsKey + "\\Example Sans (TrueType)", "pause 4",
      "regdelvalue Example Sans (TrueType)", "regclose", "regopen 80000002 " + kFontsKey + " ok",
      "regclose", "unloadfont C:\\Windows\\Fonts\\exsans.ttf ok",
      "delete C:\\Windows\\Fonts\\exsans.ttf", "at 8", "fontchange",
      // extra removal: a tree
      "append Removed folder " + kApp + "\\Cache", "pause 4", "tree " + kApp + "\\Cache", "at 9",
      // run after, not waited for
      "execute 0x400 " + kApp + "\\goodbye.htm", "wait 0 ended", "at 10",
      // closing steps
      std::string("delete ") + kScriptCopy, "checked", "open open http://example.com/thanks",
      "append Done", "pause 4", "pause 1024"};
  EXPECT_EQ(SystemCalls(), expected);
  EXPECT_EQ(window.positions, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));

  EXPECT_EQ(files.Listing(),
            (Lines{"C:\\Program Files\\", kApp + "\\", kApp + "\\goodbye.htm",
                   kApp + "\\shellext.dll", kApp + "\\stopservice.exe", "C:\\Windows\\",
                   "C:\\Windows\\Fonts\\", "C:\\Windows\\Fonts\\arial.ttf", "C:\\Windows\\win.ini",
                   "C:\\users\\", "C:\\users\\root\\", "C:\\users\\root\\Temp\\",
                   "C:\\users\\root\\Temp\\Uninstall.exe"}));
  EXPECT_EQ(
      registry.Listing(),
      (Lines{"HKCU\\Software\\", "HKCU\\Software\\Other\\", "HKCU\\Software\\Other\\Keep=1",
             "HKLM\\Software\\", "HKLM\\Software\\Microsoft\\",
             "HKLM\\Software\\Microsoft\\Windows NT\\",
             "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\", "HKLM\\" + kFontsKey + "\\",
             "HKLM\\" + kFontsKey + "\\Arial (TrueType)=arial.ttf"}));
  EXPECT_EQ(shell.requests[0].parameters, "/silent");
  EXPECT_EQ(shell.requests[0].directory, kApp + "\\");
  EXPECT_EQ(shell.requests[1].show, 1);
  EXPECT_EQ(shell.openProcessHandles, 0);
  EXPECT_EQ(libraries.loadedCount, 0);
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
  EXPECT_FALSE(script.IsOpen());
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool MayBlock(const std::string& call) {
  for (const char* kind : {"pause ", "execute ", "wait ", "load ", "unregister ", "tree ", "open "})
    if (StartsWith(call, kind)) return true;
  return call == "fontchange";
}

// Held painting cannot catch up while the run sleeps or waits inside a call, so before each of
// them the window is told to show what it holds: the last "shown" before each must match every
// line appended and the position set by then. Gives the kinds of those calls, in order, and the
// number of times the window was told.
std::pair<Lines, int> CheckShownBeforeBlocking(const Lines& calls) {
  size_t lines = 0;
  int32_t position = 0;
  std::string shown = "nothing shown";
  int shownCount = 0;
  Lines blocking;
  for (const std::string& call : calls) {
    if (StartsWith(call, "append ")) {
      ++lines;
    } else if (StartsWith(call, "position ")) {
      position = std::stoi(call.substr(9));
    } else if (StartsWith(call, "shown ")) {
      shown = call;
      ++shownCount;
    } else if (MayBlock(call)) {
      EXPECT_EQ(shown, "shown " + std::to_string(lines) + " " + std::to_string(position))
          << "before " << call;
      blocking.push_back(call.substr(0, call.find(' ')));
    }
  }
  return {blocking, shownCount};
}

TEST_F(UninstallRun, ProgressIsOnScreenBeforeEveryPauseAndBlockingCall) {
  Install();
  StartUp(ExampleScript());
  Run();
  const auto [blocking, shownCount] = CheckShownBeforeBlocking(trace.calls);
  // Below 96 steps every line pauses, and so is shown before its pause.
  EXPECT_EQ(std::count(blocking.begin(), blocking.end(), "pause"), 2 + 9);
  EXPECT_EQ(shownCount, 2 + 9 + 6);
}

// With 96 steps and more, lines arrive without pauses and keep their painting held: only the
// two pauses and the calls that may block are preceded by showing.
TEST_F(UninstallRun, LargeRunShowsProgressOnlyBeforePausesAndBlockingCalls) {
  Install();
  Script script_ = ExampleScript();
  script_.Set(TotalSteps, "100");
  StartUp(script_);
  Run();
  const auto [blocking, shownCount] = CheckShownBeforeBlocking(trace.calls);
  EXPECT_EQ(blocking, (Lines{"pause", "execute", "wait", "wait", "wait", "load", "unregister",
                             "fontchange", "tree", "execute", "wait", "open", "pause"}));
  EXPECT_EQ(shownCount, 8);
}

TEST_F(UninstallRun, FinishedPageInItsOrder) {
  Install();
  StartUp(ExampleScript());
  Run();
  const auto pause = std::find(trace.calls.begin(), trace.calls.end(), "pause 1024");
  EXPECT_EQ(Lines(pause, trace.calls.end()),
            (Lines{"pause 1024", "enable 15 1", "enable 13 0", "visible 5 0", "visible 6 0",
                   "text 3 Finished.", "text 10 Done", "text 11 All gone.", "text 15 Finish",
                   "show 3", "pump"}));
  EXPECT_EQ(window.focus, Control::WelcomeLabel);
  EXPECT_TRUE(window.IsVisible(Control::WelcomeLabel));
}

TEST_F(UninstallRun, AllCountsZero) {
  Install();
  Script script_ = ExampleScript();
  for (Setting count : kCounts) script_.Set(count, "0");
  StartUp(script_);
  Run();
  EXPECT_EQ(window.log, (Lines{"Deleted file " + kApp + "\\uninst.ini", "Done"}));
  EXPECT_EQ(window.positions, std::vector<int32_t>{10});
  EXPECT_EQ(Calls({"iniread", "execute", "load", "regopen", "version", "fontchange", "tree"}),
            Lines{});
  EXPECT_FALSE(files.Exists(kScriptCopy));
}

// A count that is 0 or less, or no number, skips its phase: nothing of it is read or done.
TEST_F(UninstallRun, CountsThatAreNotPositiveSkipTheirPhase) {
  for (const char* bad : {"-1", "x", "", "0x3"}) {
    SCOPED_TRACE(bad);
    EngineFixture f;
    Script script_ = ExampleScript();
    for (Setting count : kCounts) script_.Set(count, bad);
    f.files.AddFile(kScriptCopy, script_.Text());
    f.settings.Load(f.script);
    f.trace.Clear();
    RunUninstall(f.run);
    EXPECT_EQ(f.Calls({"iniread", "execute", "load", "regopen", "version", "fontchange", "tree",
                       "inidelkey"}),
              Lines{});
    EXPECT_EQ(f.window.log, (Lines{"Deleted file " + kApp + "\\uninst.ini", "Done"}));
  }
}

TEST_F(UninstallRun, TotalStepsBoundsTheBar) {
  const struct {
    const char* totalSteps;
    std::vector<int32_t> positions;
  } cases[] = {
      {"3", {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
      {"20", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}},
      {"0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"steps", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.totalSteps);
    EngineFixture f;
    Script script_ = ExampleScript();
    script_.Set(TotalSteps, c.totalSteps);
    f.files.AddFile(kScriptCopy, script_.Text());
    f.settings.Load(f.script);
    RunUninstall(f.run);
    EXPECT_EQ(f.window.positions, c.positions);
  }
}

TEST_F(UninstallRun, MissingItemsStillTakeTheirStep) {
  Install();
  Script script_ = ExampleScript();
  script_.Set(FileCount, "4");  // two files listed
  script_.Set(TotalSteps, "100");
  StartUp(script_);
  Run();
  EXPECT_EQ(window.positions.back(), 100);
  EXPECT_EQ(window.positions[window.positions.size() - 2], 12);
  EXPECT_EQ(window.log, kExampleLog);  // the empty paths remove and log nothing
}

TEST_F(UninstallRun, ExtraRemovalKinds) {
  Install();
  files.AddFile("C:\\X\\three.txt");
  files.AddFile("C:\\X\\minus.txt");
  files.AddFile("C:\\X\\five.txt");
  files.AddFile("C:\\X\\letter.txt");
  Script script_ = ExampleScript();
  for (Setting count : kCounts) {
    if (count != ExtraCount) script_.Set(count, "0");
  }
  script_.Set(ExtraCount, "4");
  script_.Put("o2", "0", "-1").Put("o2", "1", "C:\\X\\minus.txt");
  script_.Put("o3", "0", "5").Put("o3", "1", "C:\\X\\five.txt");
  script_.Put("o4", "0", "x").Put("o4", "1", "C:\\X\\letter.txt");
  script_.Put("o1", "0", "3");
  script_.Put("o1", "1", "C:\\X\\three.txt");
  StartUp(script_);
  Run();
  EXPECT_EQ(window.log, (Lines{"Deleted file " + kApp + "\\uninst.ini",
                               "Deleted file C:\\X\\letter.txt", "Done"}));
  EXPECT_EQ(window.positions, (std::vector<int32_t>{1, 2, 3, 4, 10}));
  EXPECT_TRUE(files.Exists("C:\\X\\three.txt"));
  EXPECT_TRUE(files.Exists("C:\\X\\minus.txt"));
  EXPECT_TRUE(files.Exists("C:\\X\\five.txt"));
  EXPECT_FALSE(files.Exists("C:\\X\\letter.txt"));
}

TEST_F(UninstallRun, OpenTargetOnlyWhenOfferedAndTicked) {
  const struct {
    const char* flag;
    bool ticked;
    bool asked;
    bool opened;
  } cases[] = {
      {"0", true, false, false},
      {"1", false, true, false},
      {"1", true, true, true},
      {"", true, true, true},  // an empty flag counts as on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("flag '") + c.flag + "' ticked " + (c.ticked ? "yes" : "no"));
    EngineFixture f;
    Script script_ = ExampleScript();
    script_.Set(OfferOpenFlag, c.flag);
    f.files.AddFile(kScriptCopy, script_.Text());
    f.settings.Load(f.script);
    f.window.checked = c.ticked;
    RunUninstall(f.run);
    EXPECT_EQ(f.Calls({"checked"}).size(), c.asked ? 1u : 0u);
    ASSERT_EQ(f.shell.opens.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      const FakeShell::OpenCall& open = f.shell.opens[0];
      EXPECT_EQ(open.verb, "open");
      EXPECT_EQ(open.file, "http://example.com/thanks");
      EXPECT_EQ(open.parameters, "");
      EXPECT_EQ(open.directory, "");
      EXPECT_EQ(open.show, 1);
    }
  }
}

// A close request made after the first file is handled at the next pump, the first of the
// second file's log line: that file is deleted but not logged, and nothing after it happens.
TEST_F(UninstallRun, ConfirmedCancelLeavesTheRestUndone) {
  Install();
  StartUp(ExampleScript());
  AnswerCloseRequests(true);
  window.onPump = [this] {
    if (window.progressPosition == 4 && window.questions.empty()) window.PostCloseRequest();
  };
  EXPECT_THROW(Run(), ProgramEnded);
  EXPECT_EQ(window.questions, Lines{"Really cancel?|Example Uninstall"});
  EXPECT_EQ(window.log.back(), "Deleted file " + kApp + "\\readme.txt");
  EXPECT_FALSE(files.Exists(kApp + "\\readme.txt"));
  EXPECT_FALSE(files.Exists(kOriginalScript));
  EXPECT_FALSE(files.Exists(kApp + "\\example.exe"));
  EXPECT_TRUE(files.Exists(kApp + "\\Data"));
  EXPECT_TRUE(files.Exists(kApp + "\\Cache\\a.tmp"));
  EXPECT_TRUE(registry.HasValue(kHkcu, "Software\\Example\\Settings", "LastFile"));
  EXPECT_TRUE(files.Exists(kScriptCopy));
  EXPECT_EQ(Calls({"execute"}).size(), 1u);  // the run-after program never started
  EXPECT_EQ(Calls({"fontchange"}).size(), 0u);
}

// A cancel asked for while a started program is waited for: No lets the run go on to its end.
TEST_F(UninstallRun, DeclinedCancelDuringTheWaitGoesOn) {
  Install();
  StartUp(ExampleScript());
  AnswerCloseRequests(false);
  window.onPump = [this] {
    if (shell.waitLimits.size() == 1 && window.questions.empty()) window.PostCloseRequest();
  };
  Run();
  EXPECT_EQ(window.questions.size(), 1u);
  EXPECT_EQ(window.log, kExampleLog);
  EXPECT_FALSE(files.Exists(kScriptCopy));
  EXPECT_EQ(window.Text(Control::MainButton), "Finish");
}

// The example installation among things it must not touch, with a script that adds items
// naming a drive, a parent folder, an empty entry and a root that does not exist.
TEST_F(UninstallRun, EverySentinelSurvives) {
  Install();
  const Lines sentinelFiles = {
      "C:\\Program Files\\Example2\\keep.txt",  // a sibling with the same prefix
      "C:\\Program Files\\Other\\keep.txt",
      kApp + "\\user.cfg",                  // a file the script does not name
      kApp + "\\Data\\notes.txt",           // inside a folder the script names
      files.currentFolder + "\\other.tmp",  // the temporary folder of the run
  };
  for (const auto& file : sentinelFiles) files.AddFile(file, "keep");
  files.WriteText("C:\\Windows\\example.ini",
                  "[Options]\r\nInstallDir=x\r\nTheme=dark\r\n[Keep]\r\nK=1\r\n");
  registry.SetValue(kHkcu, "Software\\Example\\Settings", "Other", "2");
  registry.SetValue(kHkcu, "Software\\Example2\\Settings", "LastFile", "b.txt");
  registry.SetValue(kHkcu, "Software\\Examples", "", "default");
  const Lines registryBefore = registry.Listing();

  Script script_ = ExampleScript();
  script_.Set(FileCount, "3");
  script_.Put("f", "3", "");
  script_.Set(FolderCount, "3");
  script_.Put("e", "2", "C:\\Program Files");
  script_.Put("e", "3", "C:\\");
  script_.Set(ExtraCount, "3");
  script_.Put("o2", "0", "2");
  script_.Put("o2", "1", "C:\\");
  script_.Put("o3", "0", "2");
  script_.Put("o3", "1", "C:");
  script_.Set(RegistryCount, "3");
  script_.Put("r2", "0", "7");
  script_.Put("r2", "1", "Software\\Other");
  script_.Put("r2", "2", "Keep");
  script_.Put("r3", "0", "1");
  script_.Put("r3", "1", "Software");
  script_.Put("r3", "2", "");
  script_.Set(IniCount, "2");
  script_.Set(TotalSteps, "30");
  StartUp(script_);
  Run();

  for (const auto& file : sentinelFiles) EXPECT_TRUE(files.Exists(file)) << file;
  for (const auto& gone :
       {kApp + "\\uninst.ini", kApp + "\\readme.txt", kApp + "\\example.exe", kApp + "\\Cache",
        std::string("C:\\Windows\\Fonts\\exsans.ttf"), std::string(kScriptCopy)}) {
    EXPECT_FALSE(files.Exists(gone)) << gone;
  }
  std::string ini;
  ASSERT_TRUE(files.ReadText("C:\\Windows\\example.ini", &ini));
  EXPECT_EQ(ini, "[Options]\r\nTheme=dark\r\n[Keep]\r\nK=1\r\n");
  Lines registryAfter = registryBefore;
  registryAfter.erase(std::find(registryAfter.begin(), registryAfter.end(),
                                "HKCU\\Software\\Example\\Settings\\LastFile=a.txt"));
  registryAfter.erase(std::find(registryAfter.begin(), registryAfter.end(),
                                "HKLM\\" + kFontsKey + "\\Example Sans (TrueType)=exsans.ttf"));
  EXPECT_EQ(registry.Listing(), registryAfter);
}

}  // namespace
}  // namespace uninstall
