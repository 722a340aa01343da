#pragma once
#include <functional>
#include <memory>

#include "platform/components.h"
#include "platform/system.h"
#include "script/settings.h"
#include "ui/keyboard.h"

namespace uninstall {

struct Bitmap;

// The program's one window: the component layer holding its controls, and what its events need.
struct WizardWindow {
  WizardWindow(ComponentLayer& components, System& services)
      : layer(components), system(services) {}
  ~WizardWindow();
  WizardWindow(const WizardWindow&) = delete;
  WizardWindow& operator=(const WizardWindow&) = delete;

  ComponentLayer& layer;
  System& system;
  // Set by ApplySettingsToWindow; must outlive the window.
  const SettingsTable* settings = nullptr;
  // What the events read before the settings are applied: every entry empty.
  const SettingsTable noSettings;
  // Set by start-up when HasBitmap is on; must outlive the window. Null paints no bitmap.
  const Bitmap* headerBitmap = nullptr;
  // The uninstall run, started by MainButtonClick on the ProgressPage.
  std::function<void()> runUninstall;
  KeyboardState keys;
  bool asking = false;  // the cancel question is open
  std::unique_ptr<ComponentEvents> events;
};

// Creates the hidden window and its eighteen controls, attaches the events, centres the window
// and then calls `startUp`, which loads the settings and calls ApplySettingsToWindow.
std::unique_ptr<WizardWindow> BuildWizardWindow(ComponentLayer& layer, System& system,
                                                std::function<void()> runUninstall,
                                                const std::function<void(WizardWindow&)>& startUp);

// Puts the texts, the check box, the title positions and the caption into the window, and keeps
// `settings` for the window's events.
void ApplySettingsToWindow(WizardWindow& window, const SettingsTable& settings);

// Shows the window, hidden until now, on the WelcomePage with the focus on MainButton.
void ShowWizard(WizardWindow& window);

// MainButton: on the FinishedPage (caption FinishButtonText) ends the program; otherwise makes
// the ProgressPage, runs the uninstall and makes the FinishedPage.
void MainButtonClick(WizardWindow& window);
// The page the run ends on, its controls changed in a fixed order; then the window's messages.
void ShowFinishedPage(Window& window, const SettingsTable& settings);
// CancelButton: queues a close request.
void CancelButtonClick(WizardWindow& window);
// Every close request: asks CancelQuestionText; Yes ends the program, anything else refuses.
void ConfirmCancel(WizardWindow& window, bool& accept);

}  // namespace uninstall
