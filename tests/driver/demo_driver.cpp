// demo_driver COMMAND CAPTION [...]: clicks through the wizard for the demo, one step per call,
// so that the demo script can take a screenshot between steps. Exit status 0 when the step
// worked, 1 when it timed out, 2 on a wrong command line.
//   wizard CAPTION [SECONDS]         wait for the wizard on screen; print its frame as WxH+X+Y
//   click CAPTION main|cancel        click a button of the wizard
//   wait-log CAPTION LINES [SECONDS] wait until the log holds at least LINES lines
//   wait-step CAPTION STEP [SECONDS] wait until the progress bar stands at STEP or beyond
//   wait-text CAPTION TEXT [SECONDS] wait until the main button reads TEXT (the finished page)
//   log CAPTION                      print the log, one line each
//   finish CAPTION                   click the main button and wait for the program to end;
//                                    print its exit code
//   wait-exit CAPTION                wait, without a limit, until the user ends the program
//   window CAPTION [SECONDS]         wait for any top-level window with this caption
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "wizard_driver.h"

namespace {

using uninstall::Control;

DWORD Seconds(int argc, char** argv, int index, DWORD fallback) {
  return (argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10)) : fallback) *
         1000;
}

int Wizard(HWND wizard) {
  RECT frame = {};
  GetWindowRect(wizard, &frame);
  std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top, frame.left,
              frame.top);
  return 0;
}

int Finish(HWND wizard) {
  HANDLE process = driver::OpenProcessOf(wizard);
  driver::PostClick(driver::ControlOf(wizard, Control::MainButton));
  const DWORD code = driver::WaitForExit(process, 30000);
  if (process) CloseHandle(process);
  std::printf("%lu\n", code);
  return code == STILL_ACTIVE ? 1 : 0;
}

int WaitForExitOf(HWND wizard) {
  HANDLE process = driver::OpenProcessOf(wizard);
  const DWORD code = driver::WaitForExit(process, INFINITE);
  if (process) CloseHandle(process);
  std::printf("%lu\n", code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  const std::string caption = argv[2];
  if (command == "window") {
    return driver::WaitUntil([&] { return driver::FindTopLevel(nullptr, caption) != nullptr; },
                             Seconds(argc, argv, 3, 60))
               ? 0
               : 1;
  }
  HWND wizard =
      driver::WaitForWizard(caption, command == "wizard" ? Seconds(argc, argv, 3, 60) : 60000);
  if (!wizard) return 1;
  const HWND log = driver::ControlOf(wizard, Control::LogList);
  if (command == "wizard") return Wizard(wizard);
  if (command == "click" && argc > 3) {
    const std::string button = argv[3];
    driver::PostClick(
        driver::ControlOf(wizard, button == "main" ? Control::MainButton : Control::CancelButton));
    return 0;
  }
  if (command == "wait-log" && argc > 3) {
    const int lines = std::atoi(argv[3]);
    return driver::WaitUntil([&] { return driver::ListViewCount(log) >= lines; },
                             Seconds(argc, argv, 4, 60))
               ? 0
               : 1;
  }
  if (command == "wait-step" && argc > 3) {
    const LRESULT step = std::atoi(argv[3]);
    const HWND bar = driver::ControlOf(wizard, Control::ProgressBar);
    return driver::WaitUntil([&] { return SendMessageA(bar, PBM_GETPOS, 0, 0) >= step; },
                             Seconds(argc, argv, 4, 60))
               ? 0
               : 1;
  }
  if (command == "wait-text" && argc > 3) {
    const std::string text = argv[3];
    const HWND main = driver::ControlOf(wizard, Control::MainButton);
    return driver::WaitUntil([&] { return driver::TextOf(main) == text; },
                             Seconds(argc, argv, 4, 60))
               ? 0
               : 1;
  }
  if (command == "log") {
    for (const std::string& line : driver::ReadListViewLines(log))
      std::printf("%s\n", line.c_str());
    return 0;
  }
  if (command == "finish") return Finish(wizard);
  if (command == "wait-exit") return WaitForExitOf(wizard);
  return 2;
}
