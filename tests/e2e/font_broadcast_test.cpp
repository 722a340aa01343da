// The font change is announced to every top-level window once, and a window that stopped taking
// messages anywhere on the desktop cannot hold the run.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "e2e_support.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\fontchange\\";
const char kCaption[] = "Font Broadcast E2E Uninstall";
const char kFontValue[] = "Broadcast Test Font (TrueType)";

std::atomic<int> fontChanges{0};

LRESULT CALLBACK CountFontChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FONTCHANGE) ++fontChanges;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A healthy top-level window of the test's own, on a thread that keeps taking messages.
class FontChangeListener {
 public:
  FontChangeListener() {
    thread_ = std::thread([this] {
      WNDCLASSA windowClass = {};
      windowClass.lpfnWndProc = CountFontChanges;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.lpszClassName = "UninstallTestFontListener";
      RegisterClassA(&windowClass);
      window_ = CreateWindowExA(0, windowClass.lpszClassName, "Font listener", WS_OVERLAPPED, 0, 0,
                                100, 50, nullptr, nullptr, windowClass.hInstance, nullptr);
      threadId_ = GetCurrentThreadId();
      MSG message;
      while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      DestroyWindow(window_);
    });
    driver::WaitUntil([this] { return threadId_ != 0; }, 5000);
  }
  ~FontChangeListener() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  FontChangeListener(const FontChangeListener&) = delete;
  FontChangeListener& operator=(const FontChangeListener&) = delete;

 private:
  std::thread thread_;
  HWND window_ = nullptr;
  std::atomic<DWORD> threadId_{0};
};

TEST(FontBroadcast, AHungWindowCannotHoldTheRun) {
  RemoveTree(kRoot);
  ClearRelocatedCopies();
  MakeFolders(kRoot);
  Process hung;
  ASSERT_TRUE(hung.Start(
      "\"" + TestsFolder() + "app_window.exe\" \"Hung E2E Window\" " + kRoot + "quit.txt hang",
      kRoot));
  // Found without asking the window for its text, which it would never answer.
  ASSERT_TRUE(driver::WaitUntil(
      [] { return FindWindowA("UninstallTestAppWindow", "Hung E2E Window") != nullptr; }, 20000));
  FontChangeListener listener;
  fontChanges = 0;

  Script script(kCaption);
  script.AddFont(kFontValue, kRoot + "Fonts\\broadcast.ttf");
  WriteFile(kRoot + "Fonts\\broadcast.ttf", "not a font");  // the run only deletes the file
  SetRegistryText(HKEY_LOCAL_MACHINE, kFontListKey, kFontValue, kRoot + "Fonts\\broadcast.ttf");
  WriteFile(kRoot + "App\\uninstall.ini", script.Text());
  ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini"));

  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kRoot + "App\\Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  const double clicked = NowMs();
  session.Click(Control::MainButton);
  // The run itself pauses 1.2 s; the hung window may cost the bound of the broadcast on top.
  EXPECT_TRUE(session.WaitForText(Control::MainButton, "Finish", 15000));
  ReportTime("font run beside a hung window, click to finished page", NowMs() - clicked);
  EXPECT_EQ(fontChanges.load(), 1);
  EXPECT_FALSE(Exists(kRoot + "Fonts\\broadcast.ttf"));
  EXPECT_FALSE(HasRegistryValue(HKEY_LOCAL_MACHINE, kFontListKey, kFontValue));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);
  RemoveTree(kRoot);
}

}  // namespace
}  // namespace e2e
