#pragma once
// One uninstaller started as a user starts it, and the wizard that its relocated copy shows.
#include <windows.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "ui/wizard_controls.h"

namespace e2e {

// Removes the relocated program and the script copy that an earlier start left in the
// temporary folder, so that a test sees only what its own start wrote.
void ClearRelocatedCopies();

class WizardSession {
 public:
  explicit WizardSession(std::string caption) : caption_(std::move(caption)) {}

  // Starts `program` without arguments (or with `arguments`) in its own folder, as a double
  // click does, and waits for that first instance to end; gives its exit code.
  DWORD Launch(const std::string& program, const std::string& arguments = std::string(),
               const std::string& folder = std::string());
  // Waits for the wizard on screen and takes hold of its process; false after the timeout.
  bool WaitForWizard(DWORD timeoutMs = 30000);
  // Milliseconds from Launch to the wizard on screen.
  double msToWizard() const { return msToWizard_; }

  HWND wizard() const { return wizard_; }
  Process& wizardProcess() { return wizardProcess_; }
  DWORD firstProcessId() const { return firstProcessId_; }

  HWND ControlWindow(uninstall::Control control) const;
  std::string Text(uninstall::Control control) const;
  bool IsVisible(uninstall::Control control) const;
  void Click(uninstall::Control control) const;
  // Waits until the control shows this text; false after the timeout.
  bool WaitForText(uninstall::Control control, const std::string& text, DWORD timeoutMs) const;
  std::vector<std::string> Log() const;
  int LogCount() const;
  // The wizard process's exit code once it ended, STILL_ACTIVE after the timeout.
  DWORD WaitForExit(DWORD timeoutMs = 30000) { return wizardProcess_.WaitForExit(timeoutMs); }

 private:
  std::string caption_;
  double launchedAt_ = 0;
  double msToWizard_ = 0;
  DWORD firstProcessId_ = 0;
  HWND wizard_ = nullptr;
  Process wizardProcess_;
};

}  // namespace e2e
