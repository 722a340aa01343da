// A library named by the script is loaded with its dependencies from its own folder and the
// system folder only: never from the temporary folder, where the relocated program runs and where
// any process of the user can put a library of the same name.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\libraries\\";
const char kCaption[] = "Library Search E2E Uninstall";

class LibrarySearch : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
    for (const char* planted : {"dep_marker.dll", "bare_planted.dll"}) {
      DeleteFileA((TempFolder() + planted).c_str());
      DeleteFileA((TempFolder() + planted + ".loaded").c_str());
    }
  }
  static std::string P(const std::string& below) { return kRoot + below; }
  static void Place(const char* helper, const std::string& target) {
    ASSERT_TRUE(CopyOver(TestsFolder() + helper, target)) << target;
  }
};

TEST_F(LibrarySearch, DependenciesComeFromTheLibrarysFolderNeverFromTheTemporaryFolder) {
  Place("dep_user.dll", P("Beside\\dep_user.dll"));
  Place("dep_marker.dll", P("Beside\\dep_marker.dll"));
  Place("dep_user.dll", P("Slashes\\dep_user.dll"));
  Place("dep_marker.dll", P("Slashes\\dep_marker.dll"));
  Place("dep_user.dll", P("Alone\\dep_user.dll"));  // its dependency only in the temporary folder
  Place("dep_marker.dll", TempFolder() + "dep_marker.dll");
  Place("dep_marker.dll", TempFolder() + "bare_planted.dll");

  Script script(kCaption);
  script.AddUnregister(P("Beside\\dep_user.dll"));
  script.AddUnregister("C:/e2e/libraries/Slashes/dep_user.dll");
  script.AddUnregister(P("Alone\\dep_user.dll"));
  script.AddUnregister("bare_planted.dll");
  WriteFile(P("App\\uninstall.ini"), script.Text());
  ASSERT_TRUE(PackUninstaller(P("App\\Uninstall.exe"), P("App\\uninstall.ini")));

  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(P("App\\Uninstall.exe")), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  session.Click(Control::MainButton);
  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);

  for (const char* folder : {"Beside\\", "Slashes\\"}) {
    EXPECT_EQ(ReadFile(P(folder) + "dep_user.dll.unregistered"), "unregistered\n") << folder;
    EXPECT_TRUE(Exists(P(folder) + "dep_marker.dll.loaded")) << folder;
  }
  EXPECT_FALSE(Exists(P("Alone\\dep_user.dll.unregistered")));
  EXPECT_FALSE(Exists(TempFolder() + "dep_marker.dll.loaded"));
  EXPECT_FALSE(Exists(TempFolder() + "bare_planted.dll.loaded"));
}

}  // namespace
}  // namespace e2e
