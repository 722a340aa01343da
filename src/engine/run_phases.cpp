#include "engine/run_phases.h"

#include <cstdint>
#include <limits>

#include "engine/file_removal.h"
#include "engine/font_removal.h"
#include "engine/ini_removal.h"
#include "engine/programs.h"
#include "engine/registry_removal.h"
#include "engine/run_log.h"
#include "script/action_sections.h"

namespace uninstall {

void FinishItem(RunContext& run) {
  const ControlId bar = run.controls.progressBar;
  const int32_t position = run.window.ProgressPosition(bar);
  // The bar keeps the position within its range; only the addition itself must not overflow.
  if (position < std::numeric_limits<int32_t>::max())
    run.window.SetProgressPosition(bar, position + 1);
  run.window.ProcessPendingMessages();
}

namespace {

// Calls `action` with the item numbers first, first + 1, ... for the phase's count. The loop
// counts done items so that a count of 2^31 - 1 cannot overflow the item number.
template <typename Action>
void ForEachItem(RunContext& run, Setting countSetting, int32_t first, Action action) {
  const int32_t count = run.settings.SettingAsInt(countSetting);
  for (int32_t done = 0; done < count; ++done) {
    action(first + done);
    FinishItem(run);
  }
}

}  // namespace

void RunProgramsPhase(RunContext& run, Setting countSetting, char letter) {
  ForEachItem(run, countSetting, 1, [&](int32_t number) {
    const RunItem item = ReadRunItem(run.script, letter, number);
    RunProgram(run, item.file, item.parameters, item.showCommand, item.waitFlag);
  });
}

void UnregisterPhase(RunContext& run) {
  SelectListSection(run.script, 'u');
  ForEachItem(run, UnregisterCount, 1, [&](int32_t number) {
    const std::string path = ReadListItem(run.script, number);
    LogPath(run, UnregisteredText, path);
    UnregisterLibrary(run, path);
  });
}

void IniPhase(RunContext& run) {
  ForEachItem(run, IniCount, 0, [&](int32_t number) {
    const IniItem item = ReadIniItem(run.script, number);
    RemoveIniEntry(run, item.file, item.section, item.key);
  });
}

void FilePhase(RunContext& run) {
  SelectListSection(run.script, 'f');
  ForEachItem(run, FileCount, 1,
              [&](int32_t number) { DeleteFileAndPrune(run, ReadListItem(run.script, number)); });
}

void FolderPhase(RunContext& run) {
  SelectListSection(run.script, 'e');
  ForEachItem(run, FolderCount, 1,
              [&](int32_t number) { RemoveFolderAndPrune(run, ReadListItem(run.script, number)); });
}

void RegistryPhase(RunContext& run) {
  ForEachItem(run, RegistryCount, 1, [&](int32_t number) {
    const RegistryItem item = ReadRegistryItem(run.script, number);
    DeleteRegistryValueAndPrune(run, item.rootIndex, item.keyPath, item.valueName);
  });
}

void ExtraPhase(RunContext& run) {
  ForEachItem(run, ExtraCount, 1, [&](int32_t number) {
    const ExtraItem item = ReadExtraItem(run.script, number);
    switch (item.kind) {
      case ExtraFile:
        DeleteFileAndPrune(run, item.path);
        break;
      case ExtraEmptyFolder:
        RemoveFolderAndPrune(run, item.path);
        break;
      case ExtraFolderTree:
        DeleteFolderTree(run, item.path);
        break;
      default:  // an unknown kind removes nothing but still counts its step
        break;
    }
  });
}

void RunAllPhases(RunContext& run) {
  RunProgramsPhase(run, RunBeforeCount, 'b');
  UnregisterPhase(run);
  IniPhase(run);
  FilePhase(run);
  FolderPhase(run);
  RegistryPhase(run);
  RunFontPhase(run);
  ExtraPhase(run);
  RunProgramsPhase(run, RunAfterCount, 'a');
}

}  // namespace uninstall
