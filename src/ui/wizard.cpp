#include "ui/wizard.h"

#include "script/settings.h"
#include "ui/header_banner.h"

namespace uninstall {
namespace {

ControlDescription Describe(Control control, ControlKind kind, Control parent, int32_t left,
                            int32_t top, int32_t width, int32_t height) {
  ControlDescription description;
  description.control = control;
  description.kind = kind;
  description.parent = parent;
  description.left = left;
  description.top = top;
  description.width = width;
  description.height = height;
  return description;
}

// The controls in creation order, with their place, size and state when the window is built.
std::vector<ControlDescription> WizardControls() {
  using C = Control;
  using K = ControlKind;
  std::vector<ControlDescription> descriptions;
  auto add = [&descriptions](ControlDescription description) -> ControlDescription& {
    return descriptions.emplace_back(description);
  };
  ControlDescription& footer = add(Describe(C::FooterLabel, K::Label, C::Window, 12, 307, 0, 0));
  footer.enabled = false;
  footer.fitToText = true;
  ControlDescription& main =
      add(Describe(C::MainButton, K::PushButton, C::Window, 324, 327, 75, 23));
  main.tabStop = true;
  main.role = ButtonRole::Default;
  ControlDescription& cancel =
      add(Describe(C::CancelButton, K::PushButton, C::Window, 410, 327, 75, 23));
  cancel.tabStop = true;
  cancel.role = ButtonRole::Cancel;
  ControlDescription& back =
      add(Describe(C::BackButton, K::PushButton, C::Window, 249, 327, 75, 23));
  back.visible = back.enabled = false;
  back.tabStop = true;
  add(Describe(C::BodyPanel, K::Panel, C::Window, 0, 60, 495, 245)).color = kColorButtonFace;
  add(Describe(C::WelcomeLabel, K::WrappingLabel, C::BodyPanel, 22, 22, 451, 57));
  add(Describe(C::FolderLabel, K::Label, C::BodyPanel, 22, 96, 0, 0)).fitToText = true;
  ControlDescription& open =
      add(Describe(C::OpenCheckBox, K::CheckBox, C::BodyPanel, 24, 132, 0, 0));
  open.visible = false;
  open.checked = open.fitToText = open.tabStop = true;
  open.color = kColorButtonFace;
  ControlDescription& log =
      add(Describe(C::LogList, K::ReportList, C::BodyPanel, 22, 30, 452, 174));
  log.visible = false;
  log.tabStop = true;
  log.color = kColorWindow;
  add(Describe(C::ProgressBar, K::ProgressBar, C::BodyPanel, 22, 212, 452, 18)).visible = false;
  add(Describe(C::FolderBox, K::ReadOnlyEdit, C::BodyPanel, 110, 90, 364, 22)).tabStop = true;
  add(Describe(C::HeaderPanel, K::Panel, C::Window, -2, 0, 497, 60)).color = kColorWhite;
  ControlDescription& title = add(Describe(C::TitleLabel, K::Label, C::HeaderPanel, 0, 0, 302, 14));
  title.transparent = title.bold = true;
  add(Describe(C::SubtitleLabel, K::WrappingLabel, C::HeaderPanel, 0, 0, 297, 26)).transparent =
      true;
  add(Describe(C::HeaderImage, K::PaintBox, C::HeaderPanel, 0, 0, 170, 58)).transparent = true;
  ControlDescription& highlight =
      add(Describe(C::HeaderHighlightLine, K::Panel, C::HeaderPanel, 0, 59, 497, 1));
  highlight.alignBottom = true;
  highlight.color = kColorWhite;
  ControlDescription& shadow =
      add(Describe(C::HeaderShadowLine, K::Panel, C::HeaderPanel, 0, 58, 497, 1));
  shadow.alignBottom = true;
  shadow.color = kColorAppWorkspace;
  add(Describe(C::FooterRule, K::SunkenPanel, C::Window, 12, 314, 473, 2));
  return descriptions;
}

const SettingsTable& SettingsOf(const WizardWindow& window) {
  return window.settings ? *window.settings : window.noSettings;
}

class WizardEvents final : public ComponentEvents {
 public:
  explicit WizardEvents(WizardWindow& window) : window_(window) {}

  void OnClick(Control control) override {
    if (control == Control::MainButton) MainButtonClick(window_);
    if (control == Control::CancelButton) CancelButtonClick(window_);
  }

  void OnCloseRequest(bool& accept) override { ConfirmCancel(window_, accept); }

  void OnPaint(Control control, Drawing& drawing) override {
    if (control != Control::HeaderImage || !window_.settings) return;
    const Extent size = window_.layer.SizeOf(control);
    PaintHeader(drawing, window_.system, *window_.settings, window_.headerBitmap, size.width,
                size.height);
  }

  bool OnKey(Key key, bool down, bool shift) override {
    ComponentLayer& layer = window_.layer;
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
  if (events) layer.AttachEvents(nullptr);
}

std::unique_ptr<WizardWindow> BuildWizardWindow(ComponentLayer& layer, System& system,
                                                std::function<void()> runUninstall,
                                                const std::function<void(WizardWindow&)>& startUp) {
  auto window = std::make_unique<WizardWindow>(layer, system);
  window->runUninstall = std::move(runUninstall);
  FormDescription form;
  form.clientWidth = 495;
  form.clientHeight = 359;
  form.fontFace = "Tahoma";
  form.fontHeight = -11;
  form.iconName = "MAINICON";
  form.color = kColorButtonFace;
  layer.CreateForm(form);
  window->events = std::make_unique<WizardEvents>(*window);
  layer.AttachEvents(window->events.get());
  for (const ControlDescription& description : WizardControls()) layer.CreateControl(description);
  layer.SetBackground(Control::FolderBox, kColorButtonFace);
  layer.CentreOnScreen();
  if (startUp) startUp(*window);
  return window;
}

void ApplySettingsToWindow(WizardWindow& window, const SettingsTable& settings) {
  window.settings = &settings;
  ComponentLayer& layer = window.layer;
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
  if (window.runUninstall) window.runUninstall();
}

void CancelButtonClick(WizardWindow& window) { window.layer.PostCloseRequest(); }

void ConfirmCancel(WizardWindow& window, bool& accept) {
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
