#pragma once
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_window.h"
#include "platform/fake/trace.h"

namespace uninstall {

// The fake window, also tracing the calls whose order the finished page depends on:
// "enable N 0|1", "visible N 0|1", "show N" and "checked" (the check box was asked).
class TracingWindow : public FakeWindow {
 public:
  explicit TracingWindow(Trace* trace) : FakeWindow(trace), trace_(trace) {}
  void SetEnabled(ControlId control, bool enabled) override {
    trace_->Record("enable " + Name(control) + (enabled ? " 1" : " 0"));
    FakeWindow::SetEnabled(control, enabled);
  }
  void SetVisible(ControlId control, bool visible) override {
    trace_->Record("visible " + Name(control) + (visible ? " 1" : " 0"));
    FakeWindow::SetVisible(control, visible);
  }
  void Show(ControlId control) override {
    trace_->Record("show " + Name(control));
    FakeWindow::Show(control);
  }
  bool IsChecked(ControlId box) override {
    trace_->Record("checked");
    return FakeWindow::IsChecked(box);
  }

 private:
  static std::string Name(ControlId control) { return std::to_string(control); }
  Trace* trace_;
};

// Every fake of one run, sharing one trace, with the run context over them. The script reader
// reads the script copy from the fake file system.
class EngineFixture {
 public:
  static constexpr const char* kOriginalScript = "C:\\Program Files\\Example\\uninst.ini";
  static constexpr const char* kScriptCopy = "C:\\users\\root\\Temp\\Uninstall.ini";

  EngineFixture() {
    files.AddFolder(files.currentFolder);
    settings.Set(DeletedFileText, "Deleted file");
    settings.Set(RemovedFolderText, "Removed folder");
    settings.Set(UnregisteredText, "Unregistered");
    settings.Set(DoneTitleText, "Done");
  }

  // The trace entries that start with one of `prefixes` (each followed by a blank, or alone).
  std::vector<std::string> Calls(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> calls;
    for (const std::string& call : trace.calls) {
      for (const std::string& prefix : prefixes) {
        if (call == prefix || call.rfind(prefix + " ", 0) == 0) {
          calls.push_back(call);
          break;
        }
      }
    }
    return calls;
  }

  // Records "at N" in the trace whenever the window pumps after the progress position changed,
  // so that the steps show between the system calls.
  void TraceProgressSteps() {
    window.onPump = [this] {
      if (window.progressPosition == lastTracedPosition_) return;
      lastTracedPosition_ = window.progressPosition;
      trace.Record("at " + std::to_string(lastTracedPosition_));
    };
  }

  Trace trace;
  FakeFileSystem files{&trace};
  FakeProfile profile{files, &trace};
  FakeRegistry registry{&trace};
  FakeShell shell{&trace};
  FakeLibraries libraries{&trace};
  FakeFonts fonts{&trace};
  FakeSystem system{&trace};
  TracingWindow window{&trace};
  Services services{files, profile, registry, shell, libraries, fonts, system};
  SettingsTable settings;
  ScriptReader script{profile, kScriptCopy};
  RunContext run{services, window, script, settings, kOriginalScript, kScriptCopy};

 private:
  int32_t lastTracedPosition_ = 0;
};

}  // namespace uninstall
