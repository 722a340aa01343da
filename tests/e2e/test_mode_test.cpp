// Mode "test": the program starts ..\tarvelex.exe relative to its working folder, shows no
// window, copies nothing and ends with 0.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

const std::string kRoot = "C:\\e2e\\testmode\\";

TEST(TestMode, StartsTheProgramAboveTheWorkingFolder) {
  RemoveTree(kRoot);
  ClearRelocatedCopies();
  Script script("Test Mode E2E Uninstall");
  WriteFile(kRoot + "App\\uninstall.ini", script.Text());
  ASSERT_TRUE(PackUninstaller(kRoot + "App\\Uninstall.exe", kRoot + "App\\uninstall.ini"));
  ASSERT_TRUE(CopyOver(TestsFolder() + "start_marker.exe", kRoot + "tarvelex.exe"));
  // A program of that name beside Uninstall.exe must not be the one started.
  ASSERT_TRUE(CopyOver(TestsFolder() + "start_marker.exe", kRoot + "App\\tarvelex.exe"));
  MakeFolders(kRoot + "Work");

  Process started;
  ASSERT_TRUE(started.Start("\"" + kRoot + "App\\Uninstall.exe\" test", kRoot + "Work"));
  bool shown = false;
  for (int i = 0; i < 3000 && started.WaitForExit(10) == STILL_ACTIVE; ++i) {
    shown = shown || driver::HasVisibleWindow(started.id());
  }
  EXPECT_FALSE(shown);
  EXPECT_EQ(started.WaitForExit(30000), 0u);
  ASSERT_TRUE(driver::WaitUntil([] { return Exists(kRoot + "tarvelex.exe.started"); }, 10000));
  const std::vector<std::string> marker = Lines(ReadFile(kRoot + "tarvelex.exe.started"));
  ASSERT_EQ(marker.size(), 2u);
  EXPECT_TRUE(SamePath(marker[0], kRoot + "Work")) << marker[0];
  EXPECT_EQ(marker[1], "..\\tarvelex.exe");

  EXPECT_FALSE(Exists(kRoot + "App\\tarvelex.exe.started"));
  EXPECT_FALSE(Exists(TempFolder() + "Uninstall.exe"));
  EXPECT_FALSE(Exists(TempFolder() + "Uninstall.ini"));
  RemoveTree(kRoot);
}

}  // namespace
}  // namespace e2e
