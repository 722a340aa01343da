/*
 * Tests the start-up sequence against fakes that all record into one Trace. Each test puts the
 * program image, with a trailer appended, into a fake file system, sets the command line and calls
 * RunStartupSequence or RunUninstaller through Start. Without "end", the program copies itself
 * into the temporary folder and starts the copy with "end" put in front of the arguments. With
 * "test", it starts a program relative to the working folder. With "end", it copies the script
 * into the temporary folder, reads the settings from that held copy and then copies the banner.
 * Order is checked by comparing the positions of recorded calls, and ProgramEnded from the fake
 * system stands for the process ending.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/arguments.h"
#include "app/program.h"
#include "platform/fake/fake_components.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_top_level_windows.h"
#include "script/trailer.h"
#include "support/bmp_writer.h"
#include "support/script_text.h"
#include "ui/wizard_controls.h"

namespace uninstall {
namespace {

// A script that sets the welcome text alone.
std::string Welcome(const std::string& text) {
  // The script holds the welcome text and no other setting, so every other setting is left unset.
  return test::ScriptText().Set(WelcomeText, text).Text("\n");
}

const char kProgram[] = "C:\\Program Files\\Example\\Uninstall.exe";
const char kScript[] = "C:\\Program Files\\Example\\uninstall.ini";
// The trailing backslash matters because tests append file names directly, as in kTemp +
// "Uninstall.exe".
const char kTemp[] = "C:\\users\\root\\Temp\\";

// A 2 x 1 bitmap, 24 bits per pixel: red then green.
std::string TinyBmp() {
  // The lambda ignores y because there is one row; a test later reads the pixels back as
  // {0xFF0000, 0x00FF00}.
  return test::Bmp24(2, 1, [](int x, int) { return x == 0 ? 0xFF0000u : 0x00FF00u; });
}

class StartupTest : public ::testing::Test {
 protected:
  // The temporary folder must exist before any copy is made into it, and the fake system reports
  // kProgram as the running module, so relocation targets kTemp + "Uninstall.exe".
  StartupTest() {
    fs.AddFolder(kTemp);
    system.moduleFileName = kProgram;
    system.tempPath = kTemp;
  }

  void Install(const std::string& trailer, const std::string& script) {
    // The trailer is read from the end of the file, so the bytes placed before it only give the
    // image some length; the "no trailer" case passes 16 zero bytes here, which reads as a path
    // length of 0.
    fs.AddFile(kProgram, std::string(4096, '\0') + "MZ image" + trailer);
    // An empty script text leaves kScript unoccupied, which is how the missing-script cases are
    // set up.
    if (!script.empty()) fs.AddFile(kScript, script);
  }

  // Runs the sequence; true when it returned (mode "end"), false when the program ended.
  bool Start(const std::string& commandLine) {
    system.commandLine = commandLine;
    try {
      // In mode "end" this returns normally with state filled in; every other path leaves through
      // ProgramEnded.
      RunStartupSequence(services, window, state);
      return true;
    } catch (const ProgramEnded&) {
      return false;
    }
  }

  // Gives trace.calls.size() when the call is absent, so EXPECT_LT(IndexOf(a), IndexOf(b)) fails
  // whenever a is missing, including when both are missing.
  size_t IndexOf(const std::string& call) const {
    for (size_t i = 0; i < trace.calls.size(); ++i) {
      if (trace.calls[i] == call) return i;
    }
    return trace.calls.size();
  }

  // Declared first because every fake below records into it, and members are built in declaration
  // order.
  Trace trace;
  FakeFileSystem fs{&trace};
  FakeProfile profile{fs, &trace};
  FakeRegistry registry;
  FakeShell shell{&trace};
  FakeLibraries libraries;
  FakeFonts fonts;
  FakeSystem system{&trace};
  // Built from the fakes declared above it, so it must follow them.
  Services services{fs, profile, registry, shell, libraries, fonts, system};
  FakeComponents window{&trace};
  StartupState state;
};

TEST_F(StartupTest, WithoutEndTheProgramCopiesItselfAndStartsTheCopyWithTheArguments) {
  // Only a first word that is exactly the lowercase "end" selects the mode; "End", "END" and
  // end"x" are relocated like anything else and passed on after the new "end", while the quoted
  // pair "y z" arrives as the two words y and z.
  const struct {
    const char* arguments;
    const char* parameters;
  } cases[] = {
      {"", " end"},         {" x \"y z\"", " end x y z"},   {" End", " end End"},
      {" END", " end END"}, {" end\"x\"", " end end\"x\""},
  };
  Install(PathOnlyTrailerBytes(kScript), "[s]\n");
  for (const auto& c : cases) {
    // The fixture is shared by every case, so the recorded opens and calls are cleared before each
    // run.
    shell.opens.clear();
    trace.Clear();
    EXPECT_FALSE(Start(std::string("\"") + kProgram + "\"" + c.arguments)) << c.arguments;
    ASSERT_EQ(shell.opens.size(), 1u);
    EXPECT_EQ(shell.opens[0].verb, "");
    EXPECT_EQ(shell.opens[0].file, std::string(kTemp) + "Uninstall.exe");
    EXPECT_EQ(shell.opens[0].parameters, c.parameters);
    EXPECT_EQ(shell.opens[0].directory, kTemp);
    EXPECT_EQ(shell.opens[0].show, 1);
    // The trace line for an open carries the verb, which is empty here, hence the two spaces after
    // "open".
    EXPECT_LT(IndexOf(std::string("copy ") + kProgram + " " + kTemp + "Uninstall.exe"),
              IndexOf("open  " + std::string(kTemp) + "Uninstall.exe"));
    // Relocation ends the program before the window processes any messages.
    EXPECT_EQ(window.pumps, 0) << "no window work";
  }
  // The copy sees "end" as its first argument, and the extra words after it.
  EXPECT_EQ(ArgumentWords("Uninstall.exe end x y z"),
            (std::vector<std::string>{"end", "x", "y", "z"}));
}

TEST_F(StartupTest, TestModeStartsTheProgramBesideTheWorkingFolderAndEnds) {
  Install(PathOnlyTrailerBytes(kScript), "[s]\n");
  // "test" is not "end", yet it does not relocate: nothing is opened and no copy appears in the
  // temporary folder.
  EXPECT_FALSE(Start("Uninstall.exe test"));
  ASSERT_EQ(shell.commands.size(), 1u);
  EXPECT_EQ(shell.commands[0].commandLine, "..\\tarvelex.exe");
  EXPECT_EQ(shell.commands[0].show, 1);
  EXPECT_TRUE(shell.opens.empty());
  EXPECT_FALSE(fs.Exists(std::string(kTemp) + "Uninstall.exe"));
}

TEST_F(StartupTest, EndModeReadsTheScriptCopyInOrder) {
  // TrailerBytes puts the banner into the trailer, and HasBitmap "1" makes start-up copy it.
  Install(TrailerBytes(TinyBmp(), kScript), test::ScriptText()
                                                .Set(WelcomeText, "Welcome")
                                                .Set(CloseAppFlag, "1")
                                                .Set(AppWindowCaption, "Example")
                                                .Set(PartialCaptionMatch, "0")
                                                .Set(HasBitmap, "1")
                                                .Set(TotalSteps, "12")
                                                .Text("\n"));
  ASSERT_TRUE(Start("Uninstall.exe end"));
  EXPECT_EQ(state.originalScriptPath, kScript);
  EXPECT_EQ(state.tempFolder, kTemp);
  EXPECT_EQ(state.scriptCopyPath, std::string(kTemp) + "Uninstall.ini");
  EXPECT_EQ(state.settings.Text(WelcomeText), "Welcome");
  EXPECT_EQ(state.settings.SettingAsInt(TotalSteps), 12);
  ASSERT_TRUE(state.headerBitmap.has_value());
  EXPECT_EQ(state.headerBitmap->width, 2);
  EXPECT_EQ(state.headerBitmap->pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00}));

  const size_t copy = IndexOf(std::string("copy ") + kScript + " " + kTemp + "Uninstall.ini");
  // These are the first and last reads the trace records for section s of the copy, keyed 0 and
  // 51; both must come after the copy and before the pump.
  const size_t firstRead = IndexOf(std::string("iniread ") + kTemp + "Uninstall.ini|s|0");
  const size_t lastRead = IndexOf(std::string("iniread ") + kTemp + "Uninstall.ini|s|51");
  const size_t pump = IndexOf("pump");  // the bitmap copy hands control to the window
  EXPECT_LT(copy, firstRead);
  // Every setting is read before the banner copy pumps, the first point where the window could
  // react.
  EXPECT_LT(lastRead, pump);
  EXPECT_LT(pump, trace.calls.size());
}

TEST_F(StartupTest, WithoutBitmapNothingIsReadBeforeThePath) {
  Install(PathOnlyTrailerBytes(kScript), test::ScriptText()
                                             .Set(HasBitmap, "0")
                                             .Set(CloseAppFlag, "0")
                                             .Set(AppWindowCaption, "Example Uninstall")
                                             .Text("\n"));
  // With HasBitmap "0" no banner is copied, so no pump happens during start-up.
  ASSERT_TRUE(Start("Uninstall.exe end"));
  EXPECT_FALSE(state.headerBitmap.has_value());
  EXPECT_EQ(window.pumps, 0);
}

// The program in its order: the window is built hidden, the banner is copied while it processes
// its messages, the settings go into it and the running application is closed (only when the
// script asks), and only then is it shown and the loop begins.
TEST_F(StartupTest, TheProgramShowsTheWindowOnceSettingsAndTheRunningApplicationAreDone) {
  for (const char* closeFlag : {"1", "0"}) {
    SCOPED_TRACE(std::string("CloseAppFlag ") + closeFlag);
    // A fresh FakeComponents for each flag keeps pumps and visibility from carrying over, while
    // the trace stays shared.
    FakeComponents layer{&trace};
    FakeTopLevelWindows windows;
    windows.Add("Example Uninstall");
    // Two top-level windows: the uninstaller's own caption and the application caption the script
    // names; with the flag on, two posts are expected.
    windows.Add("Example");
    Install(TrailerBytes(TinyBmp(), kScript), test::ScriptText()
                                                  .Set(WindowCaption, "Example Uninstall")
                                                  .Set(CloseAppFlag, closeFlag)
                                                  .Set(AppWindowCaption, "Example")
                                                  .Set(HasBitmap, "1")
                                                  .Text("\n"));
    system.commandLine = "Uninstall.exe end";
    std::vector<std::string> pumps;  // what each pump finds: the window's state and the posts
    // Each pump records visibility, caption and posts so far; the first pump that sees the window
    // shown ends the program, which stops the message loop.
    layer.onPump = [&] {
      const bool shown = layer.IsVisible(Control::Window);
      pumps.push_back((shown ? "shown " : "hidden ") + layer.Text(Control::Window) + " posts " +
                      std::to_string(windows.posts.size()));
      if (shown) system.EndProgram();
    };
    EXPECT_THROW(RunUninstaller(services, layer, windows), ProgramEnded);
    const std::string posts = closeFlag[0] == '1' ? "2" : "0";
    // The first pump comes from the banner copy, while the window is still hidden with no caption
    // and nothing posted. The second comes from the loop after settings and closing are done.
    EXPECT_EQ(pumps, (std::vector<std::string>{"hidden  posts 0",
                                               "shown Example Uninstall posts " + posts}));
    EXPECT_TRUE(layer.IsVisible(Control::HeaderImage));
  }
}

TEST_F(StartupTest, AMissingScriptEndsSilentlyBeforeAnyCopy) {
  const struct {
    const char* name;
    std::string trailer;
    bool folderAtScriptPath;
  } cases[] = {
      {"script missing", PathOnlyTrailerBytes(kScript), false},
      {"folder at the script path", PathOnlyTrailerBytes(kScript), true},
      {"no trailer", std::string(16, '\0'), false},
      {"length beyond the file", std::string("\xFF\xFF", 2), false},
  };
  for (const auto& c : cases) {
    // Each case begins on an empty file system, so the script or folder left by the previous case
    // cannot satisfy the next.
    StartupTest::TearDown();
    FakeFileSystem empty;
    fs = empty;
    fs.AddFolder(kTemp);
    if (c.folderAtScriptPath) fs.AddFolder(kScript);
    Install(c.trailer, "");
    trace.Clear();
    EXPECT_FALSE(Start("Uninstall.exe end")) << c.name;
    EXPECT_EQ(window.pumps, 0) << c.name;
    // A missing script ends start-up before the script copy is made and before any question is
    // asked.
    EXPECT_FALSE(fs.Exists(std::string(kTemp) + "Uninstall.ini")) << c.name;
    EXPECT_EQ(window.questions.size(), 0u);
  }
}

// The temporary folder is open to every process of the user: the copy is started only when it
// could be made and held, and never beside a ".local" that would redirect its libraries.
TEST_F(StartupTest, RelocationStartsNothingUnlessTheCopyIsMadeAndHeld) {
  const std::string copy = std::string(kTemp) + "Uninstall.exe";
  const struct {
    const char* name;
    std::function<void(FakeFileSystem&)> plant;
  } cases[] = {
      {"read-only file in the way", [&](FakeFileSystem& f) { f.AddFile(copy, "planted", true); }},
      {"folder in the way", [&](FakeFileSystem& f) { f.AddFolder(copy); }},
      {".local file", [&](FakeFileSystem& f) { f.AddFile(copy + ".local", ""); }},
      {".local folder", [&](FakeFileSystem& f) { f.AddFolder(copy + ".local"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh file system that records into the shared trace, rebuilt for each case so that what
    // one case plants does not reach the next.
    fs = FakeFileSystem(&trace);
    fs.AddFolder(kTemp);
    Install(PathOnlyTrailerBytes(kScript), "[s]\n");
    // Planted after Install, so the obstacle is in place when start-up tries to copy itself.
    c.plant(fs);
    shell.opens.clear();
    EXPECT_FALSE(Start(std::string("\"") + kProgram + "\""));
    EXPECT_TRUE(shell.opens.empty());
    // No file remains open after a refused relocation.
    EXPECT_EQ(fs.OpenFileCount(), 0);
  }
}

TEST_F(StartupTest, TheCopyIsHeldWhileTheShellStartsIt) {
  Install(PathOnlyTrailerBytes(kScript), "[s]\n");
  const std::string copy = std::string(kTemp) + "Uninstall.exe";
  int heldAtStart = -1;
  // Samples how many handles are open on the copy at the moment the shell starts it.
  shell.onOpen = [&] { heldAtStart = fs.OpenFileCount(copy); };
  EXPECT_FALSE(Start(std::string("\"") + kProgram + "\""));
  EXPECT_EQ(heldAtStart, 1);
  EXPECT_EQ(fs.OpenFileCount(), 0);

  // Started again as that very copy, it cannot copy itself onto itself; it starts itself, held.
  shell.opens.clear();
  heldAtStart = -1;
  // The running module is now the copy in the temporary folder, so source and target are the same
  // path.
  system.moduleFileName = copy;
  EXPECT_FALSE(Start("Uninstall.exe"));
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, copy);
  EXPECT_EQ(heldAtStart, 1);
}

TEST_F(StartupTest, TheScriptCopyIsHeldUntilTheReaderCloses) {
  Install(PathOnlyTrailerBytes(kScript), Welcome("Welcome"));
  const std::string scriptCopy = std::string(kTemp) + "Uninstall.ini";
  ASSERT_TRUE(Start("Uninstall.exe end"));
  // Start-up returns still holding one handle on the script copy, through which the profile reads.
  EXPECT_EQ(fs.OpenFileCount(scriptCopy), 1);
  EXPECT_EQ(state.settings.Text(WelcomeText), "Welcome") << "the profile reads the held copy";
  // Deleting fails while the handle is open.
  fs.DeleteOneFile(scriptCopy);
  EXPECT_TRUE(fs.Exists(scriptCopy)) << "nobody deletes it while it is held";
  // Closing the script reader releases the hold, so the next delete succeeds.
  state.script->Close();
  EXPECT_EQ(fs.OpenFileCount(), 0);
  fs.DeleteOneFile(scriptCopy);
  EXPECT_FALSE(fs.Exists(scriptCopy));
}

TEST_F(StartupTest, AScriptCopyThatCannotBeMadeEndsWithoutAWindow) {
  Install(PathOnlyTrailerBytes(kScript), Welcome("Welcome"));
  // A read-only file already at the copy's path makes the copy fail, so state.script stays null
  // and no window work follows.
  fs.AddFile(std::string(kTemp) + "Uninstall.ini", Welcome("Planted"), true);
  EXPECT_FALSE(Start("Uninstall.exe end"));
  EXPECT_EQ(window.pumps, 0);
  EXPECT_EQ(state.script, nullptr);
}

}  // namespace
}  // namespace uninstall
