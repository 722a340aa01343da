#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/bitmap_pixels.h"
#include "platform/components.h"
#include "platform/system.h"
#include "script/settings.h"
#include "ui/keyboard.h"

namespace uninstall {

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
  // Set by ApplySettingsToWindow: the header banner, when there is one to paint.
  std::optional<Bitmap> headerBitmap;
  // The uninstall run, started by MainButtonClick on the ProgressPage; set once start-up has
  // read the script.
  std::function<void()> runUninstall;
  KeyboardState keys;
  bool asking = false;  // the cancel question is open
  std::unique_ptr<ComponentEvents> events;
};

// Creates the hidden window and its eighteen controls, attaches the events and centres the
// window.
std::unique_ptr<WizardWindow> BuildWizardWindow(ComponentLayer& layer, System& system);

// Hides the header image when HasBitmap is off, puts the texts, the check box, the title
// positions and the caption into the window, and keeps `settings` (which must outlive the
// window) and the banner for the window's events.
void ApplySettingsToWindow(WizardWindow& window, const SettingsTable& settings,
                           std::optional<Bitmap> headerBitmap);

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
