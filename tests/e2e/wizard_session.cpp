/*
 * Follows two processes for one start. Launch runs the first instance to its end and records its
 * id and start time. WaitForWizard then finds the window by caption and adopts whichever process
 * owns it, which can be a different process from the first instance. Every control query goes
 * through wizard_, so WaitForWizard must succeed first.
 */
#include "wizard_session.h"

#include "wizard_driver.h"

namespace e2e {

void ClearRelocatedCopies() {
  DeleteFileA((TempFolder() + "Uninstall.exe").c_str());
  DeleteFileA((TempFolder() + "Uninstall.ini").c_str());
}

DWORD WizardSession::Launch(const std::string& program, const std::string& arguments,
                            const std::string& folder) {
  launchedAt_ = NowMs();
  Process first;
  const std::string workingFolder =
      folder.empty() ? program.substr(0, program.find_last_of('\\') + 1) : folder;
  if (!first.Start("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments),
                   workingFolder)) {
    // A failed start reports STILL_ACTIVE, the same value a timeout gives.
    return STILL_ACTIVE;
  }
  firstProcessId_ = first.id();
  return first.WaitForExit(30000);
}

bool WizardSession::WaitForWizard(DWORD timeoutMs) {
  wizard_ = driver::WaitForWizard(caption_, timeoutMs);
  if (!wizard_) return false;
  // Measured from the start of Launch, so it includes the whole run of the first instance.
  msToWizard_ = NowMs() - launchedAt_;
  wizardProcess_.Adopt(driver::OpenProcessOf(wizard_));
  return wizardProcess_.handle() != nullptr;
}

HWND WizardSession::ControlWindow(uninstall::Control control) const {
  return driver::ControlOf(wizard_, control);
}

std::string WizardSession::Text(uninstall::Control control) const {
  return driver::TextOf(ControlWindow(control));
}

bool WizardSession::IsVisible(uninstall::Control control) const {
  return IsWindowVisible(ControlWindow(control)) != FALSE;
}

void WizardSession::Click(uninstall::Control control) const {
  driver::PostClick(ControlWindow(control));
}

bool WizardSession::WaitForText(uninstall::Control control, const std::string& text,
                                DWORD timeoutMs) const {
  return driver::WaitUntil([&] { return Text(control) == text; }, timeoutMs);
}

std::vector<std::string> WizardSession::Log() const {
  return driver::ReadListViewLines(ControlWindow(uninstall::Control::LogList));
}

int WizardSession::LogCount() const {
  return driver::ListViewCount(ControlWindow(uninstall::Control::LogList));
}

}  // namespace e2e
