/*
 * Builds the wizard's window and carries out what its controls do. WizardEvents receives the
 * component layer's clicks, close requests, paints and keys and passes them to the functions here,
 * which all work on the shared WizardWindow. The calls go in this order: BuildWizardWindow,
 * ApplySettingsToWindow, ShowWizard. After that, MainButtonClick turns the WelcomePage into the
 * ProgressPage, runs the uninstall within the same call, then shows the FinishedPage. Until
 * settings are applied, texts come from the empty noSettings table.
 */
#include "ui/wizard.h"

#include "script/settings.h"
#include "ui/header_banner.h"
#include "ui/wizard_controls.h"

namespace uninstall {
namespace {

const SettingsTable& SettingsOf(const WizardWindow& window) {
  return window.settings ? *window.settings : window.noSettings;
}

class WizardEvents final : public ComponentEvents {
 public:
  explicit WizardEvents(WizardWindow& window) : window_(window) {}

  void OnClick(ControlId control) override {
    if (control == Control::MainButton) MainButtonClick(window_);
    if (control == Control::CancelButton) CancelButtonClick(window_);
  }

  void OnCloseRequest(bool& accept) override { ConfirmCancel(window_, accept); }

  void OnPaint(ControlId control, Drawing& drawing) override {
    // Only the header image is painted here, and only once settings are applied.
    if (control != Control::HeaderImage || !window_.settings) return;
    const Extent size = window_.layer.SizeOf(control);
    const std::optional<Bitmap>& bitmap = window_.headerBitmap;
    PaintHeader(drawing, window_.system, *window_.settings, bitmap ? &*bitmap : nullptr, size.width,
                size.height);
  }

  bool OnKey(Key key, bool down, bool shift) override {
    ComponentLayer& layer = window_.layer;
    // Keyboard clicks go through OnClick like mouse clicks, so Esc up ends in the same close
    // request as the Cancel button; every key is reported as handled.
    const KeyAction action = DecideKey(layer, window_.keys, key, down, shift, layer.Focus());
    if (action.focus) layer.SetFocus(*action.focus);
    if (action.click) OnClick(*action.click);
    return true;
  }

 private:
  WizardWindow& window_;
};

}  // namespace

WizardWindow::~WizardWindow() {
  // Detaches before the member destructors run and free events, so the layer keeps no pointer to
  // them.
  if (events) layer.AttachEvents(nullptr);
}

std::unique_ptr<WizardWindow> BuildWizardWindow(ComponentLayer& layer, System& system) {
  auto window = std::make_unique<WizardWindow>(layer, system);
  layer.CreateForm(WizardForm());
  // The events hold a reference to the heap-allocated window, whose address stays the same when
  // the unique_ptr is returned.
  window->events = std::make_unique<WizardEvents>(*window);
  layer.AttachEvents(window->events.get());
  for (const ControlDescription& description : WizardControls()) layer.CreateControl(description);
  layer.SetBackground(Control::FolderBox, kColorButtonFace);
  layer.CentreOnScreen();
  return window;
}

void ApplySettingsToWindow(WizardWindow& window, const SettingsTable& settings,
                           std::optional<Bitmap> headerBitmap) {
  window.settings = &settings;
  window.headerBitmap = std::move(headerBitmap);
  ComponentLayer& layer = window.layer;
  // The header image is only ever hidden here, never shown again.
  if (!settings.SettingIsOn(HasBitmap)) layer.SetVisible(Control::HeaderImage, false);
  const std::pair<Control, Setting> texts[] = {
      {Control::WelcomeLabel, WelcomeText},      {Control::MainButton, StartButtonText},
      {Control::FolderLabel, FolderLabelText},   {Control::TitleLabel, TitleText},
      {Control::SubtitleLabel, SubtitleText},    {Control::BackButton, BackButtonText},
      {Control::CancelButton, CancelButtonText}, {Control::FooterLabel, FooterText},
      {Control::FolderBox, FolderText},
  };
  for (const auto& [control, setting] : texts) layer.SetText(control, settings.Text(setting));
  layer.SetVisible(Control::OpenCheckBox, settings.SettingIsOn(OfferOpenFlag));
  layer.SetText(Control::OpenCheckBox, settings.Text(OpenCheckText));
  layer.SetBackground(Control::OpenCheckBox, kColorButtonFace);
  layer.SetLeft(Control::TitleLabel, settings.SettingAsInt(TitleLeft));
  layer.SetTop(Control::TitleLabel, settings.SettingAsInt(TitleTop));
  layer.SetLeft(Control::SubtitleLabel, settings.SettingAsInt(SubtitleLeft));
  layer.SetTop(Control::SubtitleLabel, settings.SettingAsInt(SubtitleTop));
  layer.SetText(Control::Window, settings.Text(WindowCaption));
}

void ShowWizard(WizardWindow& window) { window.layer.Show(Control::Window); }

void MainButtonClick(WizardWindow& window) {
  ComponentLayer& layer = window.layer;
  // The FinishedPage is recognised by the caption that ShowFinishedPage gives MainButton.
  if (layer.Text(Control::MainButton) == SettingsOf(window).Text(FinishButtonText)) {
    window.system.EndProgram();
  }
  layer.SetVisible(Control::FolderLabel, false);
  layer.SetVisible(Control::FolderBox, false);
  layer.SetVisible(Control::WelcomeLabel, false);
  layer.Show(Control::LogList);
  layer.Show(Control::ProgressBar);
  layer.Show(Control::BackButton);
  layer.SetEnabled(Control::MainButton, false);
  layer.SetVisible(Control::OpenCheckBox, false);
  // Without a run, the window stays on the ProgressPage with MainButton disabled.
  if (!window.runUninstall) return;
  window.runUninstall();
  ShowFinishedPage(layer, SettingsOf(window));
}

void ShowFinishedPage(Window& window, const SettingsTable& settings) {
  window.SetEnabled(Control::MainButton, true);
  window.SetEnabled(Control::CancelButton, false);
  window.SetVisible(Control::ProgressBar, false);
  window.SetVisible(Control::LogList, false);
  window.SetText(Control::WelcomeLabel, settings.Text(FinishedText));
  window.SetText(Control::TitleLabel, settings.Text(DoneTitleText));
  window.SetText(Control::SubtitleLabel, settings.Text(DoneSubtitleText));
  window.SetText(Control::MainButton, settings.Text(FinishButtonText));
  window.Show(Control::WelcomeLabel);
  // Messages that waited while the run was going are handled only after the page has changed.
  window.ProcessPendingMessages();
}

// The close request comes back through OnCloseRequest, so Cancel and closing the window both ask
// the same question.
void CancelButtonClick(WizardWindow& window) { window.layer.PostCloseRequest(); }

void ConfirmCancel(WizardWindow& window, bool& accept) {
  // ConfirmCancel always refuses the close; the program ends only through EndProgram.
  accept = false;
  // A second request while the question is open (a queued click) asks nothing more.
  if (window.asking) return;
  window.asking = true;
  const bool yes = window.layer.AskYesNo(SettingsOf(window).Text(CancelQuestionText),
                                         window.layer.Text(Control::Window));
  window.asking = false;
  if (yes) window.system.EndProgram();
}

}  // namespace uninstall
