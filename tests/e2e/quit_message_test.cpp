// A WM_QUIT posted to the wizard's thread from another process ends the program with exit code
// 0, on the welcome page and while start-up copies a large header bitmap out of the trailer.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "platform/win32/window_win32.h"
#include "script/settings.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

const std::string kRoot = "C:\\e2e\\quit\\";
const char kCaption[] = "Quit E2E Uninstall";

struct WizardOfAnother {
  DWORD notProcess;
  HWND found;
};

BOOL CALLBACK MatchWizard(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WizardOfAnother*>(data);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, uninstall::kWizardWindowClass) != 0) return TRUE;
  if (driver::ProcessOf(window) == search->notProcess) return TRUE;
  search->found = window;
  return FALSE;
}

// The relocated copy's window, hidden or not, as soon as it exists. No message is sent to it:
// its thread may be busy in start-up.
HWND WaitForCopysWindow(DWORD firstProcessId, DWORD timeoutMs) {
  WizardOfAnother search{firstProcessId, nullptr};
  const DWORD start = GetTickCount();
  while (!search.found && GetTickCount() - start < timeoutMs) {
    EnumWindows(MatchWizard, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(1);
  }
  return search.found;
}

// The caption as the system keeps it: for a window of another process GetWindowTextA asks no
// message of the window's thread.
std::string CaptionOf(HWND window) {
  char caption[256] = {};
  const int length = GetWindowTextA(window, caption, sizeof caption);
  return std::string(caption, length > 0 ? static_cast<size_t>(length) : 0);
}

bool PostQuitTo(HWND window) {
  return PostThreadMessageA(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0) != FALSE;
}

class QuitMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
    WriteFile(kRoot + "App\\app.exe", "installed");
  }
  void TearDown() override { RemoveTree(kRoot); }

  void Pack(bool largeBitmap) {
    Script script(kCaption);
    script.AddFile(kRoot + "App\\app.exe");
    if (largeBitmap) {
      script.Set(uninstall::HasBitmap, "1");
      WriteFile(kRoot + "banner.bmp", GradientBitmap(6000, 2000));  // 36 MB: 69 chunks
    }
    WriteFile(kRoot + "App\\uninstall.ini", script.Text());
    ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini",
                                largeBitmap ? kRoot + "banner.bmp" : std::string()));
  }
};

TEST_F(QuitMessage, OnTheWelcomePageEndsWithZero) {
  Pack(false);
  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kRoot + "App\\Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  ASSERT_TRUE(PostQuitTo(session.wizard()));
  EXPECT_EQ(session.WaitForExit(), 0u);
  EXPECT_TRUE(Exists(kRoot + "App\\app.exe"));
  EXPECT_TRUE(Exists(kRoot + "App\\uninstall.ini"));
}

// The copy's window exists, without its caption, from before the bitmap is read until the
// settings are applied after it: a quit posted then is taken by the copy's pumps.
TEST_F(QuitMessage, DuringTheHeaderBitmapCopyEndsWithZero) {
  Pack(true);
  Process first;
  ASSERT_TRUE(first.Start("\"" + kRoot + "App\\Uninstall.exe\"", kRoot + "App\\"));
  HWND copy = WaitForCopysWindow(first.id(), 60000);
  ASSERT_NE(copy, nullptr);
  Process copyProcess;
  copyProcess.Adopt(driver::OpenProcessOf(copy));
  ASSERT_TRUE(PostQuitTo(copy));
  EXPECT_EQ(CaptionOf(copy), "") << "the quit came after start-up";
  EXPECT_EQ(copyProcess.WaitForExit(60000), 0u);
  EXPECT_EQ(first.WaitForExit(10000), 0u);
  EXPECT_TRUE(Exists(kRoot + "App\\app.exe"));
}

}  // namespace
}  // namespace e2e
