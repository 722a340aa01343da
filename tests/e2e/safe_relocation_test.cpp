// The relocated program runs from the temporary folder, perhaps elevated, while every process of
// the user can write there: what it starts, reads and loads from that folder must be what it
// checked, or nothing at all.
#include <windows.h>
// tlhelp32.h needs the types of windows.h.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_driver.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

const std::string kRoot = "C:\\e2e\\safe\\";
const char kCaption[] = "Safe Relocation E2E Uninstall";

// Whether a process started from `program` runs now.
bool ProgramRuns(const std::string& program) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more && !found;
       more = Process32Next(snapshot, &entry)) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (!process) continue;
    found = SamePath(driver::ProgramFileOf(process), program);
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  return found;
}

// A file opened the way another process holds a file it works on: reading, no write sharing.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (held()) CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class SafeRelocation : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear();
    WriteFile(P("App\\app.exe"), "installed");
    WriteFile(P("keep.txt"), "not ours");
  }
  void TearDown() override { Clear(); }

  static void Clear() {
    RemoveTree(kRoot);
    ClearRelocatedCopies();
    DeleteFileA((Copy() + ".started").c_str());
    RemoveTree(Copy() + ".local");
  }
  static std::string P(const std::string& below) { return kRoot + below; }
  static std::string Copy() { return TempFolder() + "Uninstall.exe"; }
  static std::string ScriptCopy() { return TempFolder() + "Uninstall.ini"; }

  // Packs the program with a script that removes app.exe after `runBefore` (when given).
  void Pack(const std::string& runBefore = std::string()) {
    Script script(kCaption);
    if (!runBefore.empty()) script.AddRunBefore(runBefore, "3000 " + P("before.txt"), 0, 1);
    script.AddFile(P("App\\app.exe"));
    WriteFile(P("App\\uninstall.ini"), script.Text());
    ASSERT_TRUE(PackUninstaller(P("App\\Uninstall.exe"), P("App\\uninstall.ini")));
  }

  // Starts the program as a user does; expects its first instance to end with 0 and to have
  // started nothing from the temporary folder.
  void ExpectNothingStarted() {
    WizardSession session(kCaption);
    EXPECT_EQ(session.Launch(P("App\\Uninstall.exe")), 0u);
    // A started program exists once the shell has returned, before the first instance ends.
    EXPECT_FALSE(ProgramRuns(Copy()));
    EXPECT_FALSE(driver::WaitUntil([] { return Exists(Copy() + ".started"); }, 2000));
    EXPECT_EQ(driver::FindWizard(kCaption), nullptr);
    EXPECT_TRUE(Exists(P("App\\app.exe")));
  }
};

TEST_F(SafeRelocation, APlantedCopyThatCannotBeReplacedIsNotStarted) {
  Pack();
  // Another process's program in the copy's place, held so that the copy cannot be written.
  ASSERT_TRUE(CopyOver(TestsFolder() + "start_marker.exe", Copy()));
  HeldOpen planted(Copy());
  ASSERT_TRUE(planted.held());
  ExpectNothingStarted();
}

TEST_F(SafeRelocation, ALocalRedirectionBesideTheCopyStartsNothing) {
  Pack();
  MakeFolders(Copy() + ".local");
  ExpectNothingStarted();
  RemoveTree(Copy() + ".local");
  WriteFile(Copy() + ".local", "");
  ExpectNothingStarted();
}

TEST_F(SafeRelocation, TheScriptCopyCannotBeChangedWhileTheRunWaits) {
  const std::string waiter = P("Tools\\waiter.exe");
  ASSERT_TRUE(CopyOver(TestsFolder() + "sleep_and_mark.exe", waiter));
  Pack(waiter);
  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(P("App\\Uninstall.exe")), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  session.Click(Control::MainButton);
  ASSERT_TRUE(driver::WaitUntil([&] { return ProgramRuns(waiter); }, 20000));

  const HANDLE writer = CreateFileA(ScriptCopy().c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_FALSE(MoveFileA(ScriptCopy().c_str(), (ScriptCopy() + ".moved").c_str()));
  EXPECT_FALSE(DeleteFileA(ScriptCopy().c_str()));
  EXPECT_TRUE(ProgramRuns(waiter)) << "the attempts were made while the run waited";

  ASSERT_TRUE(session.WaitForText(Control::MainButton, "Finish", 60000));
  EXPECT_TRUE(Exists(P("before.txt")));
  EXPECT_FALSE(Exists(P("App\\app.exe")));
  EXPECT_FALSE(Exists(ScriptCopy()));
  EXPECT_TRUE(Exists(P("keep.txt")));
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);
}

TEST_F(SafeRelocation, AScriptCopyThatCannotBeMadeEndsWithoutAWindow) {
  Pack();
  WriteFile(ScriptCopy(), "[s]\r\n0=Planted\r\n");
  HeldOpen planted(ScriptCopy());
  ASSERT_TRUE(planted.held());
  Process started;
  ASSERT_TRUE(started.Start("\"" + P("App\\Uninstall.exe") + "\" end", P("App\\")));
  EXPECT_EQ(started.WaitForExit(30000), 0u);
  EXPECT_EQ(driver::FindWizard(kCaption), nullptr);
  EXPECT_TRUE(Exists(P("App\\app.exe")));
  EXPECT_EQ(ReadFile(ScriptCopy()), "[s]\r\n0=Planted\r\n");
}

}  // namespace
}  // namespace e2e
