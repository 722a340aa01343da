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
#include "script/phases.h"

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

// One item of section "o": a file, an empty folder or a whole tree, by its kind.
void CarryOutExtraItem(RunContext& run, const ExtraItem& item) {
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
}

// One item of a phase other than the fonts, which have a phase of their own.
void CarryOutItem(RunContext& run, const PhaseSections& phase, int32_t number) {
  switch (phase.phase) {
    case Phase::RunBefore:
    case Phase::RunAfter: {
      const RunItem item = ReadRunItem(run.script, phase.letter, number);
      RunProgram(run, item.file, item.parameters, item.showCommand, item.waitFlag);
      break;
    }
    case Phase::Unregister: {
      const std::string path = ReadListItem(run.script, number);
      LogPath(run, UnregisteredText, path);
      UnregisterLibrary(run, path);
      break;
    }
    case Phase::Ini: {
      const IniItem item = ReadIniItem(run.script, number);
      RemoveIniEntry(run, item.file, item.section, item.key);
      break;
    }
    case Phase::Files:
      DeleteFileAndPrune(run, ReadListItem(run.script, number));
      break;
    case Phase::Folders:
      RemoveFolderAndPrune(run, ReadListItem(run.script, number));
      break;
    case Phase::Registry: {
      const RegistryItem item = ReadRegistryItem(run.script, number);
      DeleteRegistryValueAndPrune(run, item.rootIndex, item.keyPath, item.valueName);
      break;
    }
    case Phase::Extra:
      CarryOutExtraItem(run, ReadExtraItem(run.script, number));
      break;
    case Phase::Fonts:
      break;
  }
}

}  // namespace

void RunAllPhases(RunContext& run) {
  for (const PhaseSections& phase : kPhases) {
    if (phase.phase == Phase::Fonts) {
      RunFontPhase(run);
      continue;
    }
    if (phase.listSection) SelectListSection(run.script, phase.letter);
    // Read just before the phase starts; the loop counts done items so that a count of
    // 2^31 - 1 cannot overflow the item number.
    const int32_t count = run.settings.SettingAsInt(phase.count);
    for (int32_t done = 0; done < count; ++done) {
      CarryOutItem(run, phase, phase.first + done);
      FinishItem(run);
    }
  }
}

}  // namespace uninstall
