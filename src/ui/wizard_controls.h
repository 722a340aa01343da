#pragma once
#include <vector>

#include "engine/run_context.h"
#include "platform/components.h"

namespace uninstall {

// The wizard's controls, in the order of the window record; each one's value is its control id.
// Unscoped so that a control is a ControlId as it is; the namespace keeps the enumerators' names
// (Window among them) apart from the rest.
namespace wizard_controls {
enum Control : ControlId {
  Window = kFormId,
  BodyPanel,
  FolderBox,
  WelcomeLabel,
  FolderLabel,
  ProgressBar,
  LogList,
  HeaderPanel,
  HeaderShadowLine,
  HeaderHighlightLine,
  TitleLabel,
  SubtitleLabel,
  HeaderImage,
  CancelButton,
  BackButton,
  MainButton,
  FooterRule,
  FooterLabel,
  OpenCheckBox,
};
}  // namespace wizard_controls
using wizard_controls::Control;

// The controls the run reports to.
constexpr RunControls kRunControls = {Control::LogList, Control::ProgressBar,
                                      Control::OpenCheckBox};

// The form: its client size, font, icon and colour.
FormDescription WizardForm();

// The controls in creation order, with their place, size and state when the window is built.
std::vector<ControlDescription> WizardControls();

}  // namespace uninstall
