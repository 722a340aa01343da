#include "app/program.h"

#include "app/message_loop.h"
#include "app/startup.h"
#include "engine/run_context.h"
#include "engine/uninstall_run.h"
#include "ui/wizard.h"
#include "ui/wizard_controls.h"

namespace uninstall {

void RunUninstaller(Services& services, ComponentLayer& layer, TopLevelWindows& topLevelWindows) {
  StartupState state;
  auto runUninstall = [&services, &layer, &state] {
    RunContext run{services,
                   layer,
                   *state.script,
                   state.settings,
                   state.originalScriptPath,
                   state.scriptCopyPath,
                   kRunControls};
    RunUninstall(run);
  };
  auto startUp = [&](WizardWindow& wizard) {
    StartupWindow startupWindow{layer, topLevelWindows, layer.FormHandle(), [&] {
                                  if (state.hasHeaderBitmap)
                                    wizard.headerBitmap = &state.headerBitmap;
                                  ApplySettingsToWindow(wizard, state.settings);
                                }};
    RunStartupSequence(services, startupWindow, state);
  };
  std::unique_ptr<WizardWindow> wizard =
      BuildWizardWindow(layer, services.system, runUninstall, startUp);
  ShowWizard(*wizard);
  RunMessageLoop(layer);
  services.system.EndProgram();
}

}  // namespace uninstall
