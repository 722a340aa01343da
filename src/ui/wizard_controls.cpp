/*
 * Lays out the wizard as data: the form's size, font, icon and colour, and its eighteen controls
 * in creation order, each positioned relative to its parent. A 60-row white header panel holds the
 * title, subtitle, header image and two bottom lines. The body panel below holds the controls of
 * every page at once, and those not on the WelcomePage start hidden. The footer label, rule and
 * three buttons sit at the bottom of the window.
 */
#include "ui/wizard_controls.h"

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

}  // namespace

std::vector<ControlDescription> WizardControls() {
  using C = Control;
  using K = ControlKind;
  std::vector<ControlDescription> descriptions;
  // The returned reference points into the vector and is used up before the next add, which may
  // reallocate.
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
  // BackButton starts hidden and disabled until MainButtonClick shows it on the ProgressPage;
  // while hidden, NextTabStop passes over it.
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
  // Starting at -2 and 497 wide, the panel's right edge meets the client width of 495.
  add(Describe(C::HeaderPanel, K::Panel, C::Window, -2, 0, 497, 60)).color = kColorWhite;
  // Title and subtitle start at 0, 0, and ApplySettingsToWindow moves them to the script's
  // positions.
  ControlDescription& title = add(Describe(C::TitleLabel, K::Label, C::HeaderPanel, 0, 0, 302, 14));
  title.transparent = title.bold = true;
  add(Describe(C::SubtitleLabel, K::WrappingLabel, C::HeaderPanel, 0, 0, 297, 26)).transparent =
      true;
  add(Describe(C::HeaderImage, K::PaintBox, C::HeaderPanel, 0, 0, 170, 58)).transparent = true;
  ControlDescription& highlight =
      add(Describe(C::HeaderHighlightLine, K::Panel, C::HeaderPanel, 0, 59, 497, 1));
  highlight.alignBottom = true;
  highlight.color = kColorWhite;
  // The two one-pixel lines sit in the panel's last two rows, the shadow at 58 above the highlight
  // at 59.
  ControlDescription& shadow =
      add(Describe(C::HeaderShadowLine, K::Panel, C::HeaderPanel, 0, 58, 497, 1));
  shadow.alignBottom = true;
  shadow.color = kColorAppWorkspace;
  add(Describe(C::FooterRule, K::SunkenPanel, C::Window, 12, 314, 473, 2));
  return descriptions;
}

FormDescription WizardForm() {
  FormDescription form;
  form.clientWidth = 495;
  form.clientHeight = 359;
  form.fontFace = "Tahoma";
  form.fontHeight = -11;
  form.iconName = "MAINICON";
  form.color = kColorButtonFace;
  return form;
}

}  // namespace uninstall
