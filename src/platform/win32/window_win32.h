#pragma once
#include <memory>

#include "platform/components.h"

namespace uninstall {

// The class of the top-level window; its panels and its paint box are windows of it too.
constexpr char kWizardWindowClass[] = "UninstallWizardWindow";

// The window id of every control (GetDlgCtrlID), so that tests and drivers can find each one.
constexpr int ControlWindowId(ControlId control) { return 100 + control; }

// The component layer on real windows: every control a child window of the system's standard
// class, so that screen readers and automation tools can read it.
std::unique_ptr<ComponentLayer> CreateWin32Window();

}  // namespace uninstall
