// Every system call of a whole run fails in turn, once and from then on. Whatever the system
// refuses, the run must end as it should, write the lines it owes, remove nothing the script does
// not name and release everything it obtained.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "host/sweep_machine.h"
#include "text/ini_text.h"

namespace uninstall::sweep {
namespace {

using Outcome = SweepMachine::Outcome;

// A fault-free run of the machine over a script, kept to compare the faulty runs with.
struct Reference {
  Lines log;
  Lines state;
  Trace trace;
  size_t startupCalls = 0;
};

Reference RunWithoutFaults(const Script& script) {
  SweepMachine machine(script.Text());
  EXPECT_EQ(machine.Run(), Outcome::Finished);
  return {machine.window.log, machine.State(), machine.trace, machine.startupCalls};
}

// Lines a removal writes only when something was really removed: the folders a climb empties
// and an ini file left empty. Every other line names its item and is written in any case.
const std::set<std::string>& ConditionalLines() {
  static const std::set<std::string> lines = {"Removed folder " + kApp + "\\Docs\\Guide",
                                              "Removed folder " + kApp + "\\Docs",
                                              "Deleted file C:\\Windows\\example.ini"};
  return lines;
}

// What a failure may remove although the script does not name it, as the removals are
// specified: a section listing that fails reads as empty, so the section goes with the entries
// left in it.
bool RemovalExplainedBy(const char* function, const std::string& entry) {
  const std::string name = function;
  return name == "GetPrivateProfileSectionA" && entry == kSharedIni + "|Example|Keep";
}

bool IsSubsequence(const Lines& part, const Lines& whole) {
  size_t at = 0;
  for (const std::string& line : whole) {
    if (at < part.size() && part[at] == line) ++at;
  }
  return at == part.size();
}

// The key of the n-th script read in a run's trace ("iniread FILE|SECTION|KEY").
std::pair<std::string, std::string> NthScriptRead(const Trace& trace, size_t n) {
  for (const std::string& call : trace.calls) {
    if (call.rfind("iniread ", 0) != 0 || n-- > 0) continue;
    const size_t section = call.find('|') + 1;
    const size_t key = call.find('|', section) + 1;
    return {call.substr(section, key - 1 - section), call.substr(key)};
  }
  return {};
}

size_t CallsOfFunctionBefore(const Trace& trace, size_t number, const char* function) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < number; ++i) {
    if (std::strcmp(trace.systemCalls[i].function, function) == 0) ++count;
  }
  return count;
}

class FaultSweep : public ::testing::Test {
 protected:
  FaultSweep() : reference_(RunWithoutFaults(ExampleScript())) {}

  // One faulty run: call `number` fails, once or from then on.
  void Sweep(size_t number, bool fromThenOn) {
    const char* function = reference_.trace.systemCalls[number - 1].function;
    SCOPED_TRACE("call " + std::to_string(number) + " " + function +
                 (fromThenOn ? " and every later one" : " once"));
    SweepMachine machine(ExampleScript().Text());
    machine.trace.failAt = static_cast<int64_t>(number);
    machine.trace.failFromThenOn = fromThenOn;
    const Outcome outcome = machine.Run();
    ASSERT_GT(machine.trace.failures, 0) << "the run took another path before this call";
    CheckEnd(machine, outcome, number);
    CheckReleased(machine);
    CheckNothingElseRemoved(machine, function);
    if (outcome != Outcome::Finished) return;
    if (fromThenOn) {
      CheckLogFromThenOn(machine, number);
    } else {
      CheckLogOnce(machine, number, function);
    }
  }

  // A run ends on its finished page; only a failure at start-up may end it there, as a missing
  // script does, with nothing touched (a script copy made but not held may stay behind).
  void CheckEnd(SweepMachine& machine, Outcome outcome, size_t number) {
    ASSERT_NE(outcome, Outcome::EndedDuringRun);
    if (outcome == Outcome::EndedAtStartup) {
      EXPECT_LE(number, reference_.startupCalls);
      Lines state = machine.State();
      state.erase(std::remove(state.begin(), state.end(), kTemp + "Uninstall.ini"), state.end());
      EXPECT_EQ(state, SweepMachine(ExampleScript().Text()).State());
      return;
    }
    EXPECT_TRUE(machine.window.IsEnabled(Control::MainButton));
    EXPECT_FALSE(machine.window.IsEnabled(Control::CancelButton));
    EXPECT_FALSE(machine.window.IsVisible(Control::ProgressBar));
    EXPECT_TRUE(machine.window.IsVisible(Control::WelcomeLabel));
    EXPECT_TRUE(machine.window.questions.empty()) << "no message box";
  }

  static void CheckReleased(SweepMachine& machine) {
    EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
    EXPECT_EQ(machine.registry.invalidHandleUses, 0);
    EXPECT_EQ(machine.libraries.loadedCount, 0);
    EXPECT_EQ(machine.libraries.invalidHandleUses, 0);
    EXPECT_EQ(machine.shell.openProcessHandles, 0);
    EXPECT_EQ(machine.shell.invalidHandleUses, 0);
    EXPECT_EQ(machine.files.OpenFileCount(), 0);
  }

  // Whatever is gone must be gone after the fault-free run too.
  void CheckNothingElseRemoved(SweepMachine& machine, const char* function) {
    const Lines state = machine.State();
    const SweepMachine untouched(ExampleScript().Text());
    for (const std::string& entry : untouched.State()) {
      if (std::find(state.begin(), state.end(), entry) != state.end()) continue;
      const bool removedAnyway = std::find(reference_.state.begin(), reference_.state.end(),
                                           entry) == reference_.state.end();
      EXPECT_TRUE(removedAnyway || RemovalExplainedBy(function, entry)) << "removed " << entry;
    }
    for (const IniSentinel& sentinel : IniSentinels()) {
      std::string text;
      const bool kept = machine.files.ReadText(sentinel.file, &text) &&
                        IniSectionLines(text, sentinel.section) != std::vector<std::string>{} &&
                        IniReadValue(text, sentinel.section, sentinel.key) == sentinel.value;
      const std::string name = sentinel.file + "|" + sentinel.section + "|" + sentinel.key;
      EXPECT_TRUE(kept || RemovalExplainedBy(function, name) ||
                  RemovalExplainedBy(function, sentinel.file))
          << "changed " << name;
    }
  }

  // A failed read of the script is the script without that key; a copy that was not made is an
  // empty script. Any other single failure leaves out at most the lines of what it kept from
  // being removed.
  void CheckLogOnce(SweepMachine& machine, size_t number, const char* function) {
    const Lines& log = machine.window.log;
    if (std::strcmp(function, "GetPrivateProfileStringA") == 0) {
      const size_t read = CallsOfFunctionBefore(reference_.trace, number, function);
      const auto [section, key] = NthScriptRead(reference_.trace, read);
      EXPECT_EQ(log, RunWithoutFaults(ExampleScript().Remove(section, key)).log)
          << "read of " << section << "|" << key;
      return;
    }
    if (std::strcmp(function, "CopyFileA") == 0) {
      EXPECT_EQ(log, RunWithoutFaults(Script{}).log);
      return;
    }
    Lines expected;
    for (const std::string& line : log) {
      if (!RemovalExplainedBy(function, line)) expected.push_back(line);
    }
    EXPECT_TRUE(IsSubsequence(expected, reference_.log)) << ::testing::PrintToString(log);
    for (const std::string& line : reference_.log) {
      if (ConditionalLines().count(line)) continue;
      EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << "missing " << line;
    }
  }

  // The lines written before the failure stand, and the run still reaches its last line. (What
  // comes between depends on how much of an item was read before its reads began to fail.)
  void CheckLogFromThenOn(SweepMachine& machine, size_t number) {
    const Lines& log = machine.window.log;
    if (number <= reference_.startupCalls) return;  // the settings themselves read as empty
    size_t before = 0;
    const size_t entries = reference_.trace.systemCalls[number - 1].recordedBefore;
    for (size_t i = 0; i < entries; ++i) {
      if (reference_.trace.calls[i].rfind("append ", 0) == 0) ++before;
    }
    ASSERT_GT(log.size(), before);
    const auto prefix = static_cast<ptrdiff_t>(before);
    EXPECT_EQ(Lines(log.begin(), log.begin() + prefix),
              Lines(reference_.log.begin(), reference_.log.begin() + prefix));
    EXPECT_EQ(log.back(), "Done");
  }

  Reference reference_;
};

TEST_F(FaultSweep, TheFaultFreeRunRemovesTheInstallationAndNothingElse) {
  const Lines& log = reference_.log;
  EXPECT_EQ(log.front(), "Deleted file " + kInstalledScript);
  EXPECT_EQ(log.back(), "Done");
  for (const std::string& gone :
       {kApp + "\\readme.txt", kApp + "\\Docs\\", kApp + "\\Cache\\", kApp + "\\Empty\\",
        std::string("C:\\Windows\\example.ini"), std::string("C:\\Windows\\Fonts\\exsans.ttf"),
        std::string("HKCU\\Software\\Example\\"),
        std::string("HKCU\\Software\\Example2\\Window\\Position=0 0")}) {
    EXPECT_EQ(std::count(reference_.state.begin(), reference_.state.end(), gone), 0) << gone;
  }
  for (const std::string& kept :
       {kApp + "\\Logs\\user.log", std::string("C:\\Program Files\\Other\\keep.txt"), kSharedIni,
        std::string("HKCU\\Software\\Example2\\Window\\Size=640 480"),
        std::string("HKCU\\Software\\Other\\Keep=1"),
        "HKLM\\" + kFontsKey + "\\Arial (TrueType)=arial.ttf"}) {
    EXPECT_EQ(std::count(reference_.state.begin(), reference_.state.end(), kept), 1) << kept;
  }
  // Every kind of call that can fail is met, so that the sweep fails each of them.
  RecordProperty("system_calls", static_cast<int>(reference_.trace.systemCalls.size()));
  std::set<std::string> functions;
  for (const Trace::SystemCall& call : reference_.trace.systemCalls) {
    functions.insert(call.function);
  }
  for (const char* function : {"GetModuleFileNameA",
                               "CreateFileA",
                               "SetFilePointer",
                               "ReadFile",
                               "GetFileAttributesA",
                               "GetTempPathA",
                               "CopyFileA",
                               "GetPrivateProfileStringA",
                               "DeleteFileA",
                               "RemoveDirectoryA",
                               "ShellExecuteExA",
                               "WaitForSingleObject",
                               "CloseHandle",
                               "LoadLibraryExA",
                               "GetProcAddress",
                               "FreeLibrary",
                               "WritePrivateProfileStringA",
                               "GetPrivateProfileSectionA",
                               "FindFirstFileA",
                               "RegOpenKeyExA",
                               "RegDeleteValueA",
                               "RegEnumKeyExA",
                               "RegEnumValueA",
                               "RegDeleteKeyA",
                               "RemoveFontResourceA",
                               "SendMessageTimeoutA",
                               "SHFileOperationA",
                               "ShellExecuteA"}) {
    EXPECT_TRUE(functions.count(function)) << function;
  }
}

TEST_F(FaultSweep, EveryCallFailingOnce) {
  for (size_t number = 1; number <= reference_.trace.systemCalls.size(); ++number) {
    Sweep(number, false);
  }
}

TEST_F(FaultSweep, EveryCallFailingFromThenOn) {
  for (size_t number = 1; number <= reference_.trace.systemCalls.size(); ++number) {
    Sweep(number, true);
  }
}

}  // namespace
}  // namespace uninstall::sweep
