// The removal operations over the real system: files, folders, registry, ini files, programs,
// libraries and fonts in scratch places of the prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/file_removal.h"
#include "engine/font_removal.h"
#include "engine/ini_removal.h"
#include "engine/programs.h"
#include "engine_real_fixture.h"

namespace uninstall {
namespace {

using wintest::PathExists;

// One climb: what exists before (files, empty folders, read-only files, below the scratch
// folder), what is given (written with slashes throughout when asked), the log ("F " + path: a
// DeletedFileText line; "D " + path: a RemovedFolderText line), and what is gone and kept.
struct ClimbCase {
  const char* name;
  RemovalTarget target;
  std::string path;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::vector<std::string> readOnly;
  // This applies to the given path and, through Line, to the expected log lines, but not to the
  // setup paths, which are always written with backslashes.
  bool slashes = false;
  std::vector<std::string> log;
  std::vector<std::string> gone;
  std::vector<std::string> kept;

  // Each builder returns *this so that a whole case reads as one chain in the table below.
  ClimbCase& Given(std::vector<std::string> paths) {
    files = std::move(paths);
    return *this;
  }
  ClimbCase& GivenFolders(std::vector<std::string> paths) {
    folders = std::move(paths);
    return *this;
  }
  ClimbCase& GivenReadOnly(std::vector<std::string> paths) {
    readOnly = std::move(paths);
    return *this;
  }
  ClimbCase& WithSlashes() {
    slashes = true;
    return *this;
  }
  ClimbCase& Logs(std::vector<std::string> lines) {
    log = std::move(lines);
    return *this;
  }
  ClimbCase& Removes(std::vector<std::string> paths) {
    gone = std::move(paths);
    return *this;
  }
  ClimbCase& Keeps(std::vector<std::string> paths) {
    kept = std::move(paths);
    return *this;
  }
};

// A case made here has every list empty: nothing is expected in the log, and nothing is checked as
// gone or kept until the chain adds it.
ClimbCase Climb(const char* name, RemovalTarget target, std::string path) {
  ClimbCase c;
  c.name = name;
  c.target = target;
  c.path = std::move(path);
  return c;
}

class EngineClimb : public EngineRealTest, public ::testing::WithParamInterface<ClimbCase> {
 protected:
  // An empty path stays empty instead of becoming the scratch folder itself, so
  // EmptyPathDoesNothing really hands "" to RemoveAndPrune.
  std::string Full(const std::string& below, bool slashes) {
    if (below.empty()) return below;
    const std::string path = scratch_.Path(below);
    return slashes ? wintest::WithSlashes(path) : path;
  }
  // The first letter picks the prefix and the part after "F " or "D " becomes the full path; "D
  // App\Data" becomes "Removed folder: " followed by the scratch path and "\App\Data".
  std::string Line(const std::string& expected, bool slashes) {
    const std::string text = expected[0] == 'F' ? "Deleted file:" : "Removed folder:";
    return text + " " + Full(expected.substr(2), slashes);
  }
};

TEST_P(EngineClimb, RemovesExactlyTheEmptiedChain) {
  const ClimbCase& c = GetParam();
  // Plain files are written first, then read-only ones, then the extra empty folders.
  for (const auto& file : c.files) wintest::WriteText(scratch_.Path(file), "x");
  for (const auto& file : c.readOnly) wintest::WriteText(scratch_.Path(file), "x", true);
  for (const auto& folder : c.folders) wintest::MakeFolders(scratch_.Path(folder));
  RemoveAndPrune(run_, Full(c.path, c.slashes), c.target);
  std::vector<std::string> expected;
  for (const auto& line : c.log) expected.push_back(Line(line, c.slashes));
  // The log is compared whole, so its order is part of what is checked: the file line first, then
  // each folder from the deepest up.
  EXPECT_EQ(window_.log, expected);
  for (const auto& path : c.gone) EXPECT_FALSE(PathExists(scratch_.Path(path))) << path;
  for (const auto& path : c.kept) EXPECT_TRUE(PathExists(scratch_.Path(path))) << path;
  // scratch.keep must survive every case, which shows the climb never empties and removes the
  // scratch folder itself.
  EXPECT_TRUE(PathExists(scratch_.Path("scratch.keep")));
}

// These short aliases keep the rows of the table on one line.
const RemovalTarget kFile = RemovalTarget::File;
const RemovalTarget kFolder = RemovalTarget::Folder;

// The Slashes row expects the folder line with a trailing separator and App kept. The
// ReadOnlyFileStays row logs the deletion although the file stays, and no folder line follows. The
// SamePrefixSibling row shows that App2 is not treated as lying inside App. The lambda makes each
// row's name the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Real, EngineClimb,
    ::testing::Values(
        Climb("OnlyEntries", kFile, "App\\Data\\x.txt")
            .Given({"App\\Data\\x.txt"})
            .Logs({"F App\\Data\\x.txt", "D App\\Data", "D App"})
            .Removes({"App"}),
        Climb("MissingFileEmptyFolder", kFile, "App\\Data\\x.txt")
            .Given({"App\\keep.txt"})
            .GivenFolders({"App\\Data"})
            .Logs({"F App\\Data\\x.txt", "D App\\Data"})
            .Removes({"App\\Data"})
            .Keeps({"App\\keep.txt"}),
        Climb("FolderStillHoldingFiles", kFolder, "App\\Data")
            .Given({"App\\Data\\a.txt"})
            .Logs({"D App\\Data"})
            .Keeps({"App\\Data\\a.txt"}),
        Climb("TrailingBackslash", kFolder, "App\\Data\\")
            .GivenFolders({"App\\Data"})
            .Logs({"D App\\Data\\"})
            .Removes({"App\\Data"})
            .Keeps({"App"}),
        Climb("Slashes", kFile, "App\\Data\\x.txt")
            .Given({"App\\Data\\x.txt"})
            .WithSlashes()
            .Logs({"F App\\Data\\x.txt", "D App\\Data\\"})
            .Removes({"App\\Data"})
            .Keeps({"App"}),
        Climb("SamePrefixSibling", kFile, "App\\x.txt")
            .Given({"App\\x.txt", "App2\\y.txt"})
            .Logs({"F App\\x.txt", "D App"})
            .Removes({"App"})
            .Keeps({"App2\\y.txt"}),
        Climb("ReadOnlyFileStays", kFile, "App\\ro.txt")
            .GivenReadOnly({"App\\ro.txt"})
            .Logs({"F App\\ro.txt"})
            .Keeps({"App\\ro.txt"}),
        Climb("EmptyPathDoesNothing", kFolder, "").GivenFolders({"App"}).Keeps({"App"})),
    [](const ::testing::TestParamInfo<ClimbCase>& param) { return param.param.name; });

// The loop runs the same tree with and without a trailing backslash and rebuilds it each time,
// since the first pass removes it. The log line repeats the given path exactly as passed.
TEST_F(EngineRealTest, FolderTreeGoesWithReadOnlyFilesAndNothingAbove) {
  for (const char* given : {"App\\Cache\\", "App\\Cache"}) {
    window_.log.clear();
    wintest::WriteText(scratch_.Path("App\\Cache\\a\\b.bin"), "x", true);
    wintest::WriteText(scratch_.Path("App\\Cache\\c.txt"), "x", true);
    wintest::MakeFolders(scratch_.Path("App\\Cache\\empty"));
    wintest::WriteText(scratch_.Path("App\\Cache2\\keep.txt"), "x");
    DeleteFolderTree(run_, scratch_.Path(given));
    EXPECT_EQ(window_.log, std::vector<std::string>{"Removed folder: " + scratch_.Path(given)});
    EXPECT_FALSE(PathExists(scratch_.Path("App\\Cache"))) << given;
    EXPECT_TRUE(PathExists(scratch_.Path("App\\Cache2\\keep.txt"))) << given;
  }
  // The tree deletion climbs nothing: App, now holding only Cache2, stays.
  EXPECT_TRUE(PathExists(scratch_.Path("App")));
}

// One ini removal: the file before, the entry removed, and what must follow.
struct IniCase {
  const char* name;
  std::string before;  // "" for no file at all
  std::string section;
  std::string key;
  std::string after;  // "" when the file must be gone
  bool folderGone;    // the file's folder, which holds nothing else, is removed too
};

// Each row sets up its own ini file under Ini, with the folder created in every case.
class EngineIni : public EngineRealTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(EngineIni, RemovesTheEntryAndWhatItLeavesEmpty) {
  const IniCase& c = GetParam();
  const std::string folder = scratch_.Path("Ini");
  const std::string file = folder + "\\app.ini";
  wintest::MakeFolders(folder);
  // An empty "before" leaves no file at all, which covers the missing-file row.
  if (!c.before.empty()) wintest::WriteText(file, c.before);
  RemoveIniEntry(run_, file, c.section, c.key);
  if (c.after.empty()) {
    EXPECT_FALSE(PathExists(file));
    std::vector<std::string> log{"Deleted file: " + file};
    if (c.folderGone) log.push_back("Removed folder: " + folder);
    EXPECT_EQ(window_.log, log);
  } else {
    EXPECT_EQ(wintest::ReadText(file), c.after);
    EXPECT_TRUE(window_.log.empty());
  }
  // The folder is checked in both branches: it goes only in the rows that expect it to.
  EXPECT_EQ(PathExists(folder), !c.folderGone);
}

// OtherSectionStays passes "options" and "INSTALLDIR" but still removes the key, so names match
// ignoring case, and an emptied section loses its header as well.
// MissingFileIsLoggedAndItsFolderGoes expects a deleted-file line for a file that never existed,
// followed by the removal of its empty folder.
INSTANTIATE_TEST_SUITE_P(
    Real, EngineIni,
    ::testing::Values(
        IniCase{"OtherKeyStays", "[Options]\r\nInstallDir=C:\\App\r\nLanguage=en\r\n", "Options",
                "InstallDir", "[Options]\r\nLanguage=en\r\n", false},
        IniCase{"OtherSectionStays", "[Options]\r\nInstallDir=C:\\App\r\n[Other]\r\nx=1\r\n",
                "options", "INSTALLDIR", "[Other]\r\nx=1\r\n", false},
        IniCase{"LastEntryTakesFileAndFolder", "[Options]\r\nInstallDir=C:\\App\r\n", "Options",
                "InstallDir", "", true},
        IniCase{"MissingKeyChangesNothing", "[Options]\r\nLanguage=en\r\n", "Options", "InstallDir",
                "[Options]\r\nLanguage=en\r\n", false},
        IniCase{"MissingFileIsLoggedAndItsFolderGoes", "", "Options", "InstallDir", "", true}),
    [](const ::testing::TestParamInfo<IniCase>& param) { return param.param.name; });

// other.txt keeps the folder in use. The first removal leaves Language, so the file stays; the
// second empties it, and only the file deletion is logged, with no folder line.
TEST_F(EngineRealTest, TwoItemsEmptyOneSectionInTurn) {
  const std::string file = scratch_.Path("Ini\\app.ini");
  wintest::WriteText(file, "[Options]\r\nInstallDir=C:\\App\r\nLanguage=en\r\n");
  wintest::WriteText(scratch_.Path("Ini\\other.txt"), "x");
  RemoveIniEntry(run_, file, "Options", "InstallDir");
  EXPECT_TRUE(PathExists(file));
  RemoveIniEntry(run_, file, "Options", "Language");
  EXPECT_FALSE(PathExists(file));
  EXPECT_EQ(window_.log, std::vector<std::string>{"Deleted file: " + file});
  EXPECT_TRUE(PathExists(scratch_.Path("Ini\\other.txt")));
}

// The first line of a sleep_and_mark marker is its working folder, the others its arguments.
std::vector<std::string> MarkerLines(const std::string& path) {
  // Lines are split at each '\n' and the newline is dropped, so a text that ends in '\n' gives no
  // empty last line.
  std::vector<std::string> lines;
  const std::string text = wintest::ReadText(path);
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class EnginePrograms : public EngineRealTest {
 protected:
  // The base constructor has already made the scratch folder; the ASSERT stops the test if the
  // helper could not be copied into Tools.
  void SetUp() override {
    program_ = scratch_.Path("Tools\\sleep_and_mark.exe");
    ASSERT_TRUE(wintest::CopyHelper("sleep_and_mark.exe", program_));
  }
  std::string program_;
};

TEST_F(EnginePrograms, WaitFlagOneWaitsWhileTheWindowIsPumped) {
  const std::string marker = scratch_.Path("waited.txt");
  int pumpsWhileRunning = 0;
  // Pumps are counted only while the marker is still missing, so two or more pumps show that the
  // window was pumped during the wait.
  window_.onPump = [&] {
    if (!PathExists(marker)) ++pumpsWhileRunning;
  };
  RunProgram(run_, program_, "400 " + marker + " /q", 1, 1);
  ASSERT_TRUE(PathExists(marker));
  EXPECT_GE(pumpsWhileRunning, 2);
  const auto lines = MarkerLines(marker);
  // Only "/q" follows the working folder, so the sleep and marker arguments are not among the
  // arguments the marker records.
  ASSERT_EQ(lines.size(), 2u);
  // The helper runs with its own folder, Tools, as its working folder.
  EXPECT_TRUE(wintest::SamePath(lines[0], scratch_.Path("Tools"))) << lines[0];
  EXPECT_EQ(lines[1], "/q");
  EXPECT_TRUE(window_.log.empty());
}

TEST_F(EnginePrograms, OtherWaitFlagsReturnAtOnce) {
  std::vector<std::string> markers;
  // Every flag other than 1 should return before the helper wakes, so its marker is still missing
  // and the window is never pumped.
  for (int32_t flag : {0, 2, -1}) {
    const std::string marker = scratch_.Path("flag" + std::to_string(flag) + ".txt");
    markers.push_back(marker);
    RunProgram(run_, program_, "1500 " + marker, 0, flag);
    EXPECT_FALSE(PathExists(marker)) << flag;  // the program is still asleep
  }
  EXPECT_EQ(window_.pumps, 0);
  for (const auto& marker : markers) {
    // Each helper is awaited afterwards so that its working folder can still be checked.
    ASSERT_TRUE(wintest::WaitForFile(marker, 15000)) << marker;
    const auto lines = MarkerLines(marker);
    ASSERT_FALSE(lines.empty()) << marker;
    EXPECT_TRUE(wintest::SamePath(lines[0], scratch_.Path("Tools")));
  }
}

TEST_F(EnginePrograms, MissingProgramIsPassedOver) {
  // Both a missing file and an empty path return without starting anything or pumping.
  RunProgram(run_, scratch_.Path("Tools\\missing.exe"), "", 1, 1);
  RunProgram(run_, "", "", 1, 1);
  EXPECT_EQ(window_.pumps, 0);
}

// The waiting form asks the shell to expand variables, in the file and in its folder alike.
// (Wine's shell expands the file without being asked as well, so the other form is not checked.)
TEST_F(EnginePrograms, WaitingFormExpandsVariablesInFileAndFolder) {
  // The variable exists only around this call; passing nullptr deletes it again.
  SetEnvironmentVariableA("UNINSTALL_TEST_TOOLS", scratch_.Path("Tools").c_str());
  const std::string marker = scratch_.Path("expanded.txt");
  RunProgram(run_, "%UNINSTALL_TEST_TOOLS%\\sleep_and_mark.exe", "100 " + marker, 0, 1);
  SetEnvironmentVariableA("UNINSTALL_TEST_TOOLS", nullptr);
  ASSERT_TRUE(PathExists(marker));
  EXPECT_TRUE(wintest::SamePath(MarkerLines(marker)[0], scratch_.Path("Tools")));
}

TEST_F(EngineRealTest, UnregisterLibraryCallsTheExportAndFrees) {
  const std::string marked = scratch_.Path("Lib\\unregister_marker.dll");
  const std::string plain = scratch_.Path("Lib\\register_only.dll");
  const std::string text = scratch_.Path("Lib\\text.dll");
  ASSERT_TRUE(wintest::CopyHelper("unregister_marker.dll", marked));
  ASSERT_TRUE(wintest::CopyHelper("register_only.dll", plain));
  wintest::WriteText(text, "not a library");
  // The inputs are a library with the unregister export, one without it, a text file and a missing
  // path; none of them may add a log line.
  for (const auto& path : {marked, plain, text, scratch_.Path("Lib\\missing.dll")}) {
    UnregisterLibrary(run_, path);
  }
  EXPECT_EQ(wintest::ReadText(marked + ".unregistered"), "unregistered\n");
  // Neither marker file exists, so RunProgram called neither export of register_only.dll.
  EXPECT_FALSE(PathExists(plain + ".registered"));
  EXPECT_FALSE(PathExists(plain + ".unregistered"));
  // Both were freed again: a loaded library could not be deleted.
  EXPECT_TRUE(DeleteFileA(marked.c_str()));
  EXPECT_TRUE(DeleteFileA(plain.c_str()));
  EXPECT_TRUE(window_.log.empty());
}

TEST_F(EngineRealTest, FontPhaseRemovesEntryResourceAndFile) {
  const std::string source = wintest::TestsFolder() + "uninstall_test_sans.ttf";
  // The font is built separately, so the test is skipped rather than failed when it is missing.
  if (!PathExists(source)) GTEST_SKIP() << "no test font was built";
  const std::string font = scratch_.Path("Fonts\\uninstall_test_sans.ttf");
  ASSERT_TRUE(wintest::CopyHelper("uninstall_test_sans.ttf", font));
  // Whatever the phase fails to remove is cleared when installed goes out of scope.
  InstalledFont installed(font);
  ASSERT_TRUE(installed.ok());
  WriteScript(test::ScriptText().AddFont(kTestFontValue, font));
  // WriteScript only writes the file, so the font count is also set directly in settings_.
  settings_.Set(FontCount, "1");

  RunFontPhase(run_);

  // The phase logs a single line: the registry path of the font's value under HKLM.
  EXPECT_EQ(window_.log,
            std::vector<std::string>{"HKLM\\" + FontsKeyPath(true) + "\\" + kTestFontValue});
  EXPECT_FALSE(InstalledFont::HasValue());
  // Only the value goes; the font list key itself must stay.
  EXPECT_TRUE(InstalledFont::ListKeyExists());
  EXPECT_FALSE(wintest::FontFaceIsLoaded(kTestFontFace));
  EXPECT_FALSE(PathExists(font));
}

}  // namespace
}  // namespace uninstall
