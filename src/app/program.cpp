/*
 * Wires the whole uninstaller together. It builds the wizard over the layer, runs start-up,
 * applies the settings and, when the setting is on, closes the running application. It then gives
 * the wizard a run built from the start-up state and loops until the window quits.
 */
#include "app/program.h"

#include "app/close_application.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "engine/run_context.h"
#include "engine/uninstall_run.h"
#include "ui/wizard.h"
#include "ui/wizard_controls.h"

namespace uninstall {

void RunUninstaller(Services& services, ComponentLayer& layer, TopLevelWindows& topLevelWindows) {
  std::unique_ptr<WizardWindow> wizard = BuildWizardWindow(layer, services.system);
  StartupState state;
  RunStartupSequence(services, layer, state);
  ApplySettingsToWindow(*wizard, state.settings, std::move(state.headerBitmap));
  if (state.settings.SettingIsOn(CloseAppFlag)) {
    CloseRunningApplication(topLevelWindows, layer.FormHandle(), state.settings);
  }
  RunContext run{services,
                 layer,
                 *state.script,
                 state.settings,
                 state.originalScriptPath,
                 state.scriptCopyPath,
                 kRunControls};
  // Captures `run` by reference; the capture stays valid because the message loop, in which the
  // wizard calls it, returns before this function does.
  wizard->runUninstall = [&run] { RunUninstall(run); };
  ShowWizard(*wizard);
  RunMessageLoop(layer);
  services.system.EndProgram();
}

}  // namespace uninstall
