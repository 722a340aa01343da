// The shell, library and font services against the real system.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine_support.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/fonts_win32.h"
#include "platform/win32/libraries_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/shell_win32.h"

namespace uninstall {
namespace {

using wintest::ScratchFolder;

// The first line of a sleep_and_mark marker is its working folder, the others its arguments.
std::vector<std::string> MarkerLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = wintest::ReadText(path);
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : scratch_("shell") {
    // Each test runs its own copy of the helper, so the started program's folder lies inside the
    // scratch folder.
    program_ = scratch_.Path("Tools\\sleep_and_mark.exe");
    wintest::CopyHelper("sleep_and_mark.exe", program_);
  }
  ExecuteRequest Request(uint32_t mask, const std::string& parameters) {
    ExecuteRequest request;
    request.mask = mask;
    request.file = program_;
    request.parameters = parameters;
    // The trailing backslash is part of the directory given to the launch; the tests compare
    // against the folder without it.
    request.directory = scratch_.Path("Tools\\");
    request.show = 1;
    return request;
  }

  ScratchFolder scratch_;
  std::string program_;
  Win32Shell shell_;
};

TEST_F(ShellTest, WaitableLaunchGivesAHandleThatWaitsForTheEnd) {
  const std::string marker = scratch_.Path("waited.txt");
  // The helper sleeps 400 ms and then writes the marker, leaving "/q" as its only remaining
  // argument. Waiting in 50 ms slices, that gives about seven timeouts, well above the two
  // required.
  const ProcessHandle process = shell_.Execute(Request(0x640, "400 " + marker + " /q"));
  ASSERT_NE(process, 0u);
  int timeouts = 0;
  while (shell_.WaitTimedOut(process, 50)) ++timeouts;
  shell_.CloseProcess(process);
  EXPECT_GE(timeouts, 2);
  // The marker is written just before the program ends, so it is there once the wait is over.
  ASSERT_TRUE(wintest::PathExists(marker));
  const auto lines = MarkerLines(marker);
  // The sleep time and the marker path are used up by the helper, so only the folder and "/q" are
  // written.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(wintest::SamePath(lines[0], scratch_.Path("Tools"))) << lines[0];
  EXPECT_EQ(lines[1], "/q");
}

TEST_F(ShellTest, OpenAndStartCommandLaunchWithoutWaiting) {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  const std::string opened = scratch_.Path("opened.txt");
  const std::string defaultVerb = scratch_.Path("default.txt");
  const std::string command = scratch_.Path("command.txt");
  // The three launches cover a named verb with no directory, an empty verb with a directory and
  // hidden show, and a quoted command line.
  shell_.Open("open", program_, "0 " + opened + " a", "", 1);
  shell_.Open("", program_, "0 " + defaultVerb, scratch_.Path("Tools"), 0);
  shell_.StartCommand("\"" + program_ + "\" 0 " + command + " b", 0);
  // None of these launches waits, so each marker is polled for up to ten seconds.
  ASSERT_TRUE(wintest::WaitForFile(opened, 10000));
  ASSERT_TRUE(wintest::WaitForFile(defaultVerb, 10000));
  ASSERT_TRUE(wintest::WaitForFile(command, 10000));
  // No directory leaves the started program in ours.
  EXPECT_TRUE(wintest::SamePath(MarkerLines(opened)[0], current));
  EXPECT_EQ(MarkerLines(opened)[1], "a");
  EXPECT_TRUE(wintest::SamePath(MarkerLines(defaultVerb)[0], scratch_.Path("Tools")));
  EXPECT_EQ(MarkerLines(command)[1], "b");
}

class LibrariesTest : public ::testing::Test {
 protected:
  LibrariesTest() : scratch_("libraries") {}
  // A private copy, so that the marker lands in the scratch folder and the copy can be deleted.
  std::string Copy(const std::string& name) {
    const std::string path = scratch_.Path("Lib\\" + name);
    EXPECT_TRUE(wintest::CopyHelper(name, path));
    return path;
  }

  ScratchFolder scratch_;
  Win32Libraries libraries_;
};

// What the contract suite cannot see on the fake: the file stays held while loaded, and a bare
// name goes through the system's search.
TEST_F(LibrariesTest, ALoadedLibraryIsHeldUntilFreed) {
  const std::string path = Copy("unregister_marker.dll");
  const LibraryHandle library = libraries_.Load(path);
  ASSERT_NE(library, 0u);
  // Deleting must fail while the module is mapped and succeed once it is freed.
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  libraries_.Free(library);
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(LibrariesTest, ABareNameGoesThroughTheSystemSearch) {
  const LibraryHandle system = libraries_.Load("version.dll");
  EXPECT_NE(system, 0u);
  libraries_.Free(system);
}

// Unregistering never registers.
TEST_F(LibrariesTest, LibraryWithoutTheExportIsOnlyLoadedAndFreed) {
  const std::string path = Copy("register_only.dll");
  const LibraryHandle library = libraries_.Load(path);
  ASSERT_NE(library, 0u);
  // The helper's DllRegisterServer would leave ".registered" behind. Its absence shows the missing
  // export made the call do nothing else.
  libraries_.CallUnregisterServer(library);
  libraries_.Free(library);
  EXPECT_FALSE(wintest::PathExists(path + ".registered"));
}

constexpr char kFontFace[] = "Uninstall Test Sans";
constexpr char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr char kFontValue[] = "Uninstall Test Sans (TrueType)";

TEST(Win32Fonts, ThisSystemIsOfTheNtFamily) { EXPECT_TRUE(Win32Fonts().IsNtFamily()); }

TEST(Win32Fonts, InstalledFontIsRemovedByItsThreeSteps) {
  const std::string source = wintest::TestsFolder() + "uninstall_test_sans.ttf";
  // The test font is an optional build product; without it the test is skipped rather than failed.
  if (!wintest::PathExists(source)) GTEST_SKIP() << "no test font was built";
  ScratchFolder scratch("fonts");
  const std::string font = scratch.Path("Fonts\\uninstall_test_sans.ttf");
  wintest::MakeFolders(scratch.Path("Fonts"));
  ASSERT_TRUE(CopyFileA(source.c_str(), font.c_str(), FALSE));
  // Checking that the face is absent first makes the later "not loaded" check meaningful.
  ASSERT_FALSE(wintest::FontFaceIsLoaded(kFontFace));
  ASSERT_GT(AddFontResourceA(font.c_str()), 0);
  ASSERT_TRUE(wintest::FontFaceIsLoaded(kFontFace));
  HKEY fonts = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &fonts, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(fonts, kFontValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(font.c_str()),
                 static_cast<DWORD>(font.size() + 1));
  RegCloseKey(fonts);

  Win32Registry registry;
  // 0x80000002 is the numeric value of HKEY_LOCAL_MACHINE, the key the value was written under
  // above.
  const RegistryKey key = registry.OpenKey(0x80000002u, kFontsKey);
  ASSERT_NE(key, 0u);
  registry.DeleteValue(key, kFontValue);
  registry.CloseKey(key);
  Win32Fonts service;
  // The three steps run in order: the registry entry, then the loaded font, then the file; the
  // change broadcast comes last.
  service.UnloadFontFile(font);
  EXPECT_FALSE(wintest::FontFaceIsLoaded(kFontFace));
  EXPECT_FALSE(RemoveFontResourceA(font.c_str()));  // nothing left to unload
  Win32FileSystem().DeleteOneFile(font);
  service.BroadcastFontChange();

  EXPECT_FALSE(wintest::PathExists(font));
  // Only the value is removed; the Fonts key itself must remain.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &fonts), ERROR_SUCCESS);
  EXPECT_NE(RegQueryValueExA(fonts, kFontValue, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  RegCloseKey(fonts);
}

}  // namespace
}  // namespace uninstall
