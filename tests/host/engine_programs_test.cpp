/*
 * Tests of launching a program and of unregistering a library through the fakes. Launch requests
 * are checked as the shell fake received them: file, parameters and show value pass through
 * unchanged, and the folder is the file's text up to its last backslash, slash or colon. The mask
 * depends on the wait flag. Waiting and library calls are checked through the filtered trace, and
 * each handle or library obtained must be released by the end.
 */
#include <gtest/gtest.h>

#include "engine/programs.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

struct LaunchCase {
  std::string file;
  // Only 1 gets mask 0x640 in the table; 0, 2 and -1 all get 0x400, so any other value counts as
  // not waiting.
  int32_t waitFlag;
  uint32_t mask;
  std::string directory;
};

TEST(EnginePrograms, RequestCarriesMaskFolderAndValuesUnchanged) {
  const LaunchCase cases[] = {
      {"C:\\Tools\\cleanup.exe", 1, 0x640, "C:\\Tools\\"},
      {"C:\\Tools\\cleanup.exe", 0, 0x400, "C:\\Tools\\"},
      {"C:\\Tools\\cleanup.exe", 2, 0x400, "C:\\Tools\\"},
      {"C:\\Tools\\cleanup.exe", -1, 0x400, "C:\\Tools\\"},
      {"%SystemRoot%\\notepad.exe", 1, 0x640, "%SystemRoot%\\"},
      {"%SystemRoot%\\notepad.exe", 0, 0x400, "%SystemRoot%\\"},
      {"cleanup.exe", 1, 0x640, ""},
      {"C:cleanup.exe", 0, 0x400, "C:"},
      {"C:/Tools/cleanup.exe", 0, 0x400, "C:/Tools/"},
      {"", 1, 0x640, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " wait " + std::to_string(c.waitFlag));
    EngineFixture f;
    // No program is registered with the shell fake, so no process results and the window is never
    // pumped.
    RunProgram(f.run, c.file, " /q ", 0, c.waitFlag);
    ASSERT_EQ(f.shell.requests.size(), 1u);
    const ExecuteRequest& request = f.shell.requests[0];
    EXPECT_EQ(request.mask, c.mask);
    EXPECT_EQ(request.file, c.file);
    EXPECT_EQ(request.parameters, " /q ");
    EXPECT_EQ(request.directory, c.directory);
    EXPECT_EQ(request.show, 0);
    EXPECT_EQ(f.window.pumps, 0);
  }
}

// The started program runs through three timed-out waits; the window is pumped after each.
TEST(EnginePrograms, WaitsInSlicesAndPumpsBetweenThem) {
  EngineFixture f;
  // The fake program keeps running through 3 waits; the fourth sees it ended, and each running
  // wait is followed by one pump.
  f.shell.AddProgram("C:\\Tools\\cleanup.exe", 3);
  RunProgram(f.run, "C:\\Tools\\cleanup.exe", "/q", 1, 1);
  EXPECT_EQ(
      f.Calls({"execute", "wait", "pump", "closeprocess"}),
      (Lines{"execute 0x640 C:\\Tools\\cleanup.exe", "wait 512 running", "pump", "wait 512 running",
             "pump", "wait 512 running", "pump", "wait 512 ended", "closeprocess 512"}));
  // Every wait, the last included, is given the limit 50.
  EXPECT_EQ(f.shell.waitLimits, (std::vector<uint32_t>{50, 50, 50, 50}));
  EXPECT_EQ(f.shell.requests[0].show, 1);
  // The process handle obtained by the launch is closed, leaving none open.
  EXPECT_EQ(f.shell.openProcessHandles, 0);
}

// No handle to wait on: a launch that made no process, or one that did not ask for its handle.
TEST(EnginePrograms, WithoutAProcessHandleItReturnsAfterOneWait) {
  // With flag 1 but an unknown program, or a known program with flag 0 or 2, there is no handle:
  // the single wait is on 0, ends at once, and no pump or close follows.
  const struct {
    const char* name;
    bool known;
    int32_t waitFlag;
  } cases[] = {{"nothing started", false, 1}, {"not waiting", true, 0}, {"not waiting", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    if (c.known) f.shell.AddProgram("C:\\Tools\\cleanup.exe", 5);
    RunProgram(f.run, "C:\\Tools\\cleanup.exe", "", 1, c.waitFlag);
    EXPECT_EQ(f.Calls({"wait", "pump", "closeprocess"}), Lines{"wait 0 ended"});
  }
}

TEST(EnginePrograms, UnregisterLibrary) {
  const struct {
    const char* path;
    Lines calls;
  } cases[] = {
      {"C:\\App\\with.dll",
       {"load C:\\App\\with.dll ok", "unregister C:\\App\\with.dll", "free C:\\App\\with.dll"}},
      {"C:\\App\\without.dll",
       {"load C:\\App\\without.dll ok", "noexport C:\\App\\without.dll",
        "free C:\\App\\without.dll"}},
      {"C:\\App\\readme.txt", {"load C:\\App\\readme.txt fail"}},
      {"C:\\App\\missing.dll", {"load C:\\App\\missing.dll fail"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EngineFixture f;
    // All three kinds are added each round so that the cases differ only in the path; missing.dll
    // is never added, and its load fails like readme.txt's.
    f.libraries.Add("C:\\App\\with.dll", FakeLibraries::Kind::WithExport);
    f.libraries.Add("C:\\App\\without.dll", FakeLibraries::Kind::WithoutExport);
    f.libraries.Add("C:\\App\\readme.txt", FakeLibraries::Kind::NotALibrary);
    UnregisterLibrary(f.run, c.path);
    // In both loaded cases free follows, whether or not the export exists, so loadedCount returns
    // to zero; no case writes to the window log.
    EXPECT_EQ(f.Calls({"load", "unregister", "noexport", "free"}), c.calls);
    EXPECT_EQ(f.libraries.loadedCount, 0);
    EXPECT_TRUE(f.window.log.empty());
  }
}

}  // namespace
}  // namespace uninstall
