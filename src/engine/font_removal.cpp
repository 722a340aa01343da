/*
 * Removes the fonts listed in the script. For each font it deletes the entry in the machine's font
 * list, then unloads the font resource, then deletes the file. Each font is one progress step, and
 * a single font-change broadcast follows the last one.
 */
#include "engine/font_removal.h"

#include "engine/registry_removal.h"
#include "engine/run_phases.h"
#include "script/action_sections.h"
#include "script/phases.h"

namespace uninstall {

std::string FontsKeyPath(bool ntFamily) {
  return std::string("Software\\Microsoft\\Windows") + (ntFamily ? " NT" : "") +
         "\\CurrentVersion\\Fonts";
}

void RemoveFont(RunContext& run, const std::string& fontsKeyPath, const std::string& valueName,
                const std::string& fontFile) {
  constexpr int32_t kLocalMachine = 2;
  DeleteRegistryValueAndPrune(run, kLocalMachine, fontsKeyPath, valueName);
  run.services.fonts.UnloadFontFile(fontFile);
  run.services.files.DeleteOneFile(fontFile);
}

void RunFontPhase(RunContext& run) {
  const PhaseSections& phase = SectionsOf(Phase::Fonts);
  const int32_t count = run.settings.SettingAsInt(phase.count);
  // A count of zero or below returns before IsNtFamily is ever queried.
  if (count <= 0) return;
  const std::string keyPath = FontsKeyPath(run.services.fonts.IsNtFamily());
  for (int32_t done = 0; done < count; ++done) {
    // Sections are read from phase.first onward, so with first 1 and count 3 the items are 1, 2
    // and 3.
    const FontItem item = ReadFontItem(run.script, phase.first + done);
    RemoveFont(run, keyPath, item.valueName, item.file);
    FinishItem(run);
  }
  // Every top-level window gets the broadcast, and a slow one holds it up.
  run.window.ShowProgressNow();
  run.services.fonts.BroadcastFontChange();
}

}  // namespace uninstall
