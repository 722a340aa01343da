#pragma once
// The real wizard window on the Win32 component layer, shown on the welcome page, with helpers
// that act as the user: posted keys, an answer to the message box from another thread, and the
// pixels of a control read back from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/uninstall_run.h"
#include "platform/bitmap_pixels.h"
#include "platform/win32/system_win32.h"
#include "platform/win32/window_win32.h"
#include "script/settings.h"
#include "ui/wizard.h"
#include "ui/wizard_controls.h"

namespace uninstall {

// Ending the program would end the test run: no test may reach it.
class NonEndingSystem : public Win32System {
 public:
  [[noreturn]] void EndProgram() override {
    ADD_FAILURE() << "the program was ended";
    std::abort();
  }
};

// Answers the next message box of this caption from another thread, as a user would, or gives
// up after `timeoutMs`.
class BoxAnswer {
 public:
  BoxAnswer(std::string caption, int button, DWORD timeoutMs = 3000)
      : thread_([this, caption, button, timeoutMs] { Answer(caption, button, timeoutMs); }) {}
  ~BoxAnswer() { Wait(); }
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }
  bool answered = false;
  std::string text;  // the question the box showed

 private:
  void Answer(const std::string& caption, int button, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    HWND box = nullptr;
    while (!(box = FindWindowA("#32770", caption.c_str())) && GetTickCount() - start < timeoutMs) {
      Sleep(10);
    }
    if (!box) return;
    char buffer[512] = {};
    GetWindowTextA(GetDlgItem(box, 0xFFFF), buffer, sizeof buffer);
    text = buffer;
    answered = PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0) != FALSE;
  }
  std::thread thread_;
};

class WizardWindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kCaption = "Example Uninstall";

  void SetUp() override {
    settings.Set(WelcomeText, "Welcome & goodbye");
    settings.Set(StartButtonText, "Uninstall");
    settings.Set(FolderLabelText, "Folder:");
    settings.Set(TitleText, "Title");
    settings.Set(SubtitleText, "Subtitle");
    settings.Set(FinishedText, "Finished");
    settings.Set(CancelQuestionText, "Really cancel?");
    settings.Set(BackButtonText, "< Back");
    settings.Set(CancelButtonText, "Cancel");
    settings.Set(FinishButtonText, "Finish");
    settings.Set(FooterText, "Footer");
    settings.Set(FolderText, "C:\\Program Files\\Example");
    settings.Set(WindowCaption, kCaption);
    settings.Set(OfferOpenFlag, "1");
    settings.Set(OpenCheckText, "Open the page");
    settings.Set(HasBitmap, "0");
    settings.Set(UseGradient, "0");
    settings.Set(TitleLeft, "180");
    settings.Set(TitleTop, "12");
    settings.Set(SubtitleLeft, "190");
    settings.Set(SubtitleTop, "28");
  }

  void TearDown() override {
    if (layer) layer->DestroyForm();
  }

  // Builds and shows the window; SetUp's settings may be changed before.
  void Show() {
    layer = CreateWin32Window();
    window = BuildWizardWindow(*layer, system);
    ApplySettingsToWindow(*window, settings,
                          settings.SettingIsOn(HasBitmap) ? std::optional(bitmap) : std::nullopt);
    window->runUninstall = [this] { Run(); };
    ShowWizard(*window);
    UpdateWindow(Form());
    Pump();
  }

  // Stands in for the uninstall run: lets the test act inside it; the wizard then turns to the
  // FinishedPage.
  void Run() {
    ++runs;
    Pump();
    if (duringRun) duringRun();
    Pump();
    ++runsFinished;
  }

  void Pump() { layer->ProcessPendingMessages(); }

  HWND Form() { return reinterpret_cast<HWND>(layer->FormHandle()); }

  struct IdSearch {
    int id;
    HWND found;
  };

  static BOOL CALLBACK MatchId(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<IdSearch*>(data);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
  }

  HWND Handle(Control control) {
    if (control == Control::Window) return Form();
    IdSearch search{ControlWindowId(control), nullptr};
    EnumChildWindows(Form(), &MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // The control's rectangle in the form's client area: left, top, width, height.
  std::vector<int> Placement(Control control) {
    RECT rect = {};
    GetWindowRect(Handle(control), &rect);
    MapWindowPoints(HWND_DESKTOP, Form(), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }

  // A key as the keyboard delivers it: down and up to the window with the focus.
  void PressKey(WPARAM key) {
    HWND target = GetFocus() ? GetFocus() : Form();
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
  }

  Control Focused() { return static_cast<Control>(layer->Focus()); }

  // The pixels of a control's client area, each 0x00RRGGBB, rows from the top: as shown on the
  // screen, or as the control paints itself when asked for a picture (WM_PRINTCLIENT), which
  // also holds what the parent's client area clips.
  std::vector<uint32_t> Capture(Control control, int width, int height, bool printed = false) {
    HWND hwnd = Handle(control);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC dc = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, picture);
    if (printed) {
      SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    } else {
      BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    }
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> result(pixels, pixels + static_cast<size_t>(width) * height);
    for (uint32_t& pixel : result) pixel &= 0x00FFFFFF;
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(hwnd, dc);
    return result;
  }

  NonEndingSystem system;
  SettingsTable settings;
  Bitmap bitmap;
  std::unique_ptr<ComponentLayer> layer;
  std::unique_ptr<WizardWindow> window;
  std::function<void()> duringRun;
  int runs = 0;
  int runsFinished = 0;
};

}  // namespace uninstall
