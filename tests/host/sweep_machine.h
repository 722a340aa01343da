/*
 * Builds one fake machine with the example uninstaller installed and runs the program as its entry
 * point would: start-up in mode "end", closing the running application when the script asks, then
 * the uninstall run and the finished page. The constructor lays out the running copy with its
 * trailer in the temporary folder, the installed files, ini files, registry values, shell
 * programs, libraries and loaded fonts. Every fake records into the same Trace. Run reports where
 * the program ended, and State() lists files and then registry values so they can be compared
 * before and after. The sentinel ini entries and the unnamed files, keys and fonts are there to
 * show what the run must leave alone.
 */
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/close_application.h"
#include "app/startup.h"
#include "engine/run_context.h"
#include "engine/uninstall_run.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_top_level_windows.h"
#include "platform/fake/fake_window.h"
#include "platform/fake/trace.h"
#include "script/trailer.h"
#include "support/bmp_writer.h"
#include "support/script_text.h"
#include "ui/wizard.h"

namespace uninstall::sweep {

using Lines = std::vector<std::string>;
using Script = test::ScriptText;

// Root key handles given to the fake registry, whose listings print them as HKCU and HKLM.
constexpr uint32_t kHkcu = 0x80000001u;
constexpr uint32_t kHklm = 0x80000002u;
const std::string kApp = "C:\\Program Files\\Example";
const std::string kProgram = kApp + "\\Uninstall.exe";
const std::string kInstalledScript = kApp + "\\uninstall.ini";
// The trailing backslash lets names be appended directly.
const std::string kTemp = "C:\\users\\root\\Temp\\";
const std::string kFontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// Shared by the example's entry and by sentinels the script never names, so it must survive with
// only Example\Path removed.
const std::string kSharedIni = "C:\\Windows\\shared.ini";

// The example script with one item of every kind, and a second item of every kind that takes
// another path: a program that is missing, a library without the export, an entry in an ini file
// that others share, a file whose removal empties two folders, a folder that still holds a file,
// a key that keeps another value, a second font, and the other two kinds of extra removal.
inline Script ExampleScript() {
  Script script = test::ExampleTexts();
  // On because the running copy's trailer carries a banner.
  script.Set(HasBitmap, "1");
  return script.AddRunBefore(kApp + "\\stopservice.exe", "/silent", 0, 1)
      .AddRunBefore("C:\\Tools\\missing.exe", "", 1, 1)
      .AddUnregister(kApp + "\\shellext.dll")
      .AddUnregister(kApp + "\\plain.dll")
      .AddIni("C:\\Windows\\example.ini", "Options", "InstallDir")
      .AddIni(kSharedIni, "Example", "Path")
      .AddFile(kApp + "\\readme.txt")
      .AddFile(kApp + "\\example.exe")
      .AddFile(kApp + "\\Docs\\Guide\\guide.txt")
      .AddFolder(kApp + "\\Data")
      .AddFolder(kApp + "\\Logs")
      .AddRegistry(1, "Software\\Example\\Settings", "LastFile")
      .AddRegistry(1, "Software\\Example2\\Window", "Position")
      .AddFont("Example Sans (TrueType)", "C:\\Windows\\Fonts\\exsans.ttf")
      .AddFont("Example Mono (TrueType)", "C:\\Windows\\Fonts\\exmono.ttf")
      .AddExtra(2, kApp + "\\Cache")
      .AddExtra(0, kApp + "\\extra.txt")
      .AddExtra(1, kApp + "\\Empty")
      .AddRunAfter(kApp + "\\goodbye.htm", "", 1, 0)
      .AddRunAfter(kApp + "\\cleanup.exe", "/q", 0, 1);
}

// Ini entries that no item names, and where they live.
struct IniSentinel {
  std::string file, section, key, value;
};

// None of these entries is named by an item; win.ini's load entry has an empty value.
inline std::vector<IniSentinel> IniSentinels() {
  return {{kSharedIni, "Example", "Keep", "1"},
          {kSharedIni, "Other", "Key", "2"},
          {"C:\\Windows\\win.ini", "windows", "load", ""}};
}

// A machine with the example installed, every fake sharing one trace, and the program started
// from its own folder in mode "end": start-up, then the run.
class SweepMachine {
 public:
  // EndedAtStartup covers ProgramEnded thrown by start-up or by closing the application;
  // EndedDuringRun covers the run and the finished page.
  enum class Outcome { Finished, EndedAtStartup, EndedDuringRun };

  explicit SweepMachine(const std::string& scriptText) {
    InstallFiles(scriptText);
    InstallRest();
  }

  Outcome Run() {
    // The quoted path of the copy in the temporary folder followed by "end", so start-up takes the
    // "end" branch and does not relocate.
    system.commandLine = "\"" + kTemp + "Uninstall.exe\" end";
    StartupState state;
    try {
      RunStartupSequence(services, window, state);
      // The running application is closed only when the script's CloseAppFlag is on.
      if (state.settings.SettingIsOn(CloseAppFlag)) {
        CloseRunningApplication(windows, ownWindow, state.settings);
      }
    } catch (const ProgramEnded&) {
      return Outcome::EndedAtStartup;
    }
    // Lets later checks separate start-up's system calls from the run's.
    startupCalls = trace.systemCalls.size();
    // Dereferences state.script, which start-up has filled when it returns normally in mode "end".
    RunContext run{services,
                   window,
                   *state.script,
                   state.settings,
                   state.originalScriptPath,
                   state.scriptCopyPath};
    try {
      RunUninstall(run);
      ShowFinishedPage(window, state.settings);
    } catch (const ProgramEnded&) {
      return Outcome::EndedDuringRun;
    }
    return Outcome::Finished;
  }

  // Everything on the machine: files and folders, then keys and values.
  Lines State() const {
    Lines state = files.Listing();
    for (const std::string& line : registry.Listing()) state.push_back(line);
    return state;
  }

  // Declared first because every fake below records into it.
  Trace trace;
  FakeFileSystem files{&trace};
  FakeProfile profile{files, &trace};
  FakeRegistry registry{&trace};
  FakeShell shell{&trace};
  FakeLibraries libraries{&trace};
  FakeFonts fonts{&trace};
  FakeSystem system{&trace};
  FakeWindow window{&trace};
  FakeTopLevelWindows windows;
  // The uninstaller's own top-level window, registered under its caption and passed to
  // CloseRunningApplication.
  WindowHandle ownWindow = windows.Add("Example Uninstall");
  Services services{files, profile, registry, shell, libraries, fonts, system};
  size_t startupCalls = 0;  // numbered calls made before the run began

 private:
  void InstallFiles(const std::string& scriptText) {
    files.AddFolder(kTemp);
    // The run's current folder is the temporary folder the copy lives in.
    files.currentFolder = kTemp;
    const std::string banner =
        test::Bmp24(4, 2, [](int x, int) { return x < 2 ? 0xFF0000u : 0x00FF00u; });
    // The running copy: "MZ" and 300 zero bytes, then a trailer naming the installed script, so
    // start-up copies kInstalledScript.
    files.AddFile(kTemp + "Uninstall.exe",
                  "MZ" + std::string(300, '\0') + TrailerBytes(banner, kInstalledScript));
    system.moduleFileName = kTemp + "Uninstall.exe";
    system.tempPath = kTemp;
    // The installed program itself, apart from the running copy in the temporary folder.
    files.AddFile(kProgram, "MZ");
    files.AddFile(kInstalledScript, scriptText);
    for (const char* name :
         {"stopservice.exe", "cleanup.exe", "shellext.dll", "plain.dll", "readme.txt",
          "example.exe", "goodbye.htm", "extra.txt", "Cache\\a.tmp", "Cache\\sub\\b.tmp",
          "Docs\\Guide\\guide.txt", "Logs\\user.log"}) {
      files.AddFile(kApp + "\\" + name, "x");
    }
    files.AddFolder(kApp + "\\Data");
    // Empty exists with nothing in it, unlike Data and Logs.
    files.AddFolder(kApp + "\\Empty");
    // Another application's file, which no item names.
    files.AddFile("C:\\Program Files\\Other\\keep.txt", "other application");
    files.AddFile("C:\\Windows\\example.ini", "[Options]\r\nInstallDir=" + kApp + "\r\n");
    files.AddFile(kSharedIni, "[Example]\r\nPath=" + kApp + "\r\nKeep=1\r\n[Other]\r\nKey=2\r\n");
    files.AddFile("C:\\Windows\\win.ini", "[windows]\r\nload=\r\n");
    files.AddFile("C:\\Windows\\Fonts\\exsans.ttf", "font");
    files.AddFile("C:\\Windows\\Fonts\\exmono.ttf", "font");
    // A font no item names; it keeps the Fonts folder and key in use.
    files.AddFile("C:\\Windows\\Fonts\\arial.ttf", "font");
  }

  void InstallRest() {
    registry.SetValue(kHkcu, "Software\\Example\\Settings", "LastFile", "a.txt");
    registry.SetValue(kHkcu, "Software\\Example2\\Window", "Position", "0 0");
    // Size keeps Software\Example2\Window non-empty after Position is removed.
    registry.SetValue(kHkcu, "Software\\Example2\\Window", "Size", "640 480");
    // A value under a key no item names.
    registry.SetValue(kHkcu, "Software\\Other", "Keep", "1");
    registry.SetValue(kHklm, kFontsKey, "Example Sans (TrueType)", "exsans.ttf");
    registry.SetValue(kHklm, kFontsKey, "Example Mono (TrueType)", "exmono.ttf");
    registry.SetValue(kHklm, kFontsKey, "Arial (TrueType)", "arial.ttf");
    // missing.exe is left unregistered, so the second run-before item finds no program.
    shell.AddProgram(kApp + "\\stopservice.exe", 2);
    shell.AddProgram(kApp + "\\cleanup.exe", 1);
    shell.AddProgram(kApp + "\\goodbye.htm");
    // One library exports the entry called for unregistration and one does not.
    libraries.Add(kApp + "\\shellext.dll", FakeLibraries::Kind::WithExport);
    libraries.Add(kApp + "\\plain.dll", FakeLibraries::Kind::WithoutExport);
    fonts.AddLoaded("C:\\Windows\\Fonts\\exsans.ttf");
    fonts.AddLoaded("C:\\Windows\\Fonts\\exmono.ttf");
  }
};

}  // namespace uninstall::sweep
