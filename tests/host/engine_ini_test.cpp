/*
 * Tests of removing one key from an ini file through the profile functions. Each case builds a
 * fresh fixture, plants the file, applies every section/key pair with RemoveIniEntry, then
 * compares the text left, whether the file survives and the window log. The file and its folder
 * are deleted and logged only when the file is missing or has no section left, and keep.txt holds
 * the parent folder.
 */
#include <gtest/gtest.h>

#include "engine/ini_removal.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

const char kIni[] = "C:\\App\\Conf\\app.ini";

// One table case: the starting text, the removals applied in order, and the expected end text,
// survival and log.
struct IniCase {
  const char* name;
  std::string before;  // "" with exists = false: no file at all
  bool exists;
  std::vector<std::pair<std::string, std::string>> removals;  // section, key
  // When false, ReadText must fail and leave the text empty.
  bool fileStays;
  std::string after;
  Lines log;
};

std::vector<IniCase> Cases() {
  // The two lines owed when a removal takes the file and then the emptied C:\App\Conf folder.
  const std::string gone = "Deleted file C:\\App\\Conf\\app.ini";
  const std::string folder = "Removed folder C:\\App\\Conf";
  // In the last case Options/A goes first, then options/b matches despite its case; only that
  // second removal empties the file, so the log holds one pair of lines.
  return {
      {"another key keeps section and file",
       "[Options]\r\nA=1\r\nB=2\r\n",
       true,
       {{"Options", "A"}},
       true,
       "[Options]\r\nB=2\r\n",
       {}},
      {"another section keeps the file",
       "[Options]\r\nA=1\r\n[Other]\r\nC=3\r\n",
       true,
       {{"Options", "A"}},
       true,
       "[Other]\r\nC=3\r\n",
       {}},
      {"the only section's last key takes the file and its emptied folder",
       "[Options]\r\nA=1\r\n",
       true,
       {{"Options", "A"}},
       false,
       "",
       {gone, folder}},
      {"a missing key changes nothing",
       "[Options]\r\nA=1\r\n",
       true,
       {{"Options", "Z"}},
       true,
       "[Options]\r\nA=1\r\n",
       {}},
      {"a missing file is logged and its empty folder goes",
       "",
       false,
       {{"Options", "A"}},
       false,
       "",
       {gone, folder}},
      {"two keys of one section, one item each",
       "[Options]\r\nA=1\r\nB=2\r\n",
       true,
       {{"Options", "A"}, {"options", "b"}},
       false,
       "",
       {gone, folder}},
  };
}

TEST(EngineIni, RemoveIniEntry) {
  for (const IniCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.files.AddFolder("C:\\App\\Conf");
    // keep.txt keeps C:\App non-empty, so the folder climb after Conf must stop there.
    f.files.AddFile("C:\\App\\keep.txt");
    if (c.exists) f.files.AddFile(kIni, c.before);
    for (const auto& [section, key] : c.removals) RemoveIniEntry(f.run, kIni, section, key);
    std::string text;
    EXPECT_EQ(f.files.ReadText(kIni, &text), c.fileStays);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(f.window.log, c.log);
    EXPECT_TRUE(f.files.Exists("C:\\App\\keep.txt"));
  }
}

// A size that cannot be looked up says nothing about the file: what others keep in it stays.
TEST(EngineIni, AFailedSizeLookupKeepsTheFile) {
  // Shared by both runs so that the probe and the failing run start from the same file.
  const auto setUp = [](EngineFixture& f) {
    f.files.AddFile(kIni, "[Options]\r\nA=1\r\n[Other]\r\nC=3\r\n");
  };
  EngineFixture probe;
  setUp(probe);
  RemoveIniEntry(probe.run, kIni, "Options", "A");
  // The probe finds the 1-based number of the last FindFirstFileA call, which failAt then makes
  // fail in the second run.
  int64_t lookup = 0;
  for (size_t i = 0; i < probe.trace.systemCalls.size(); ++i) {
    if (std::string(probe.trace.systemCalls[i].function) == "FindFirstFileA") lookup = i + 1;
  }
  ASSERT_GT(lookup, 0);

  EngineFixture f;
  setUp(f);
  f.trace.failAt = lookup;
  RemoveIniEntry(f.run, kIni, "Options", "A");
  std::string text;
  // Other is still in the file, so it must be rewritten rather than deleted, and nothing is
  // logged.
  EXPECT_TRUE(f.files.ReadText(kIni, &text));
  EXPECT_EQ(text, "[Other]\r\nC=3\r\n");
  EXPECT_TRUE(f.window.log.empty());
}

// The profile functions find a bare name in the Windows folder; the file of that name in the
// current (temporary) folder is another file and stays.
TEST(EngineIni, ABareNameIsNeverDeletedAsAFile) {
  EngineFixture f;
  // The Windows-folder copy loses its only key and ends empty, yet it is not deleted because the
  // name has no folder part.
  f.files.AddFile("C:\\windows\\example.ini", "[Options]\r\nA=1\r\n");
  f.files.AddFile(f.files.currentFolder + "\\example.ini", "unrelated");
  RemoveIniEntry(f.run, "example.ini", "Options", "A");
  std::string text;
  EXPECT_TRUE(f.files.ReadText("C:\\windows\\example.ini", &text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(f.files.ReadText(f.files.currentFolder + "\\example.ini", &text));
  EXPECT_EQ(text, "unrelated");
  EXPECT_TRUE(f.window.log.empty());
}

}  // namespace
}  // namespace uninstall
