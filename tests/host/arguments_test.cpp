/*
 * Tests how the uninstaller cuts its command line into words, picks the start mode from the first
 * word, builds the parameters for a relaunched copy and forms the temp folder path. The first
 * token of each line is the program name, and it never appears among the words. Table cases carry
 * a description that SCOPED_TRACE attaches to any failure.
 */
#include "app/arguments.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_system.h"

namespace uninstall {
namespace {

using Words = std::vector<std::string>;

// One table row: what describes the case, line is the whole command line, and words are the words
// expected after the program name.
struct WordsCase {
  const char* what;
  std::string line;
  Words words;
};

// The rows fix the quoting rules. Only a word that starts with a quote and ends with one loses its
// outer pair. An unclosed quote keeps its quote and runs to the end. Control bytes split words,
// but 0x7F does not.
TEST(ArgumentWords, CutsTheLineByTheRules) {
  const std::vector<WordsCase> cases = {
      {"no arguments", "Uninstall.exe", {}},
      {"a quoted program name", "\"C:\\Program Files\\App\\Uninstall.exe\" end", {"end"}},
      {"a plain word and a quoted one", "u.exe x \"y z\"", {"x", "y z"}},
      {"blanks before, between and after", "  u.exe   a  b   ", {"a", "b"}},
      {"tabs and control bytes separate words",
       "u.exe\ta\x01"
       "b\x1f"
       "c\x7f",
       {"a", "b", "c\x7f"}},
      {"case is kept", "u.exe End END", {"End", "END"}},
      {"a quoted mode word", "u.exe \"end\"", {"end"}},
      {"a quoted part inside a word keeps its quotes", "u.exe end\"x\"", {"end\"x\""}},
      {"quoted blanks in the middle of a word", "u.exe a\"b c\"d e", {"a\"b c\"d", "e"}},
      {"an empty pair of quotes is skipped", "u.exe \"\" end", {"end"}},
      {"skipping goes on after the pair", "u.exe \"\"\"\"end", {"end"}},
      {"an empty pair inside a word stays", "u.exe a\"\"b", {"a\"\"b"}},
      {"a quote runs to the end of the line", "u.exe \"a b  c", {"\"a b  c"}},
      {"a lone quote at the end", "u.exe a \"", {"a", "\""}},
      {"only the outer pair of quotes comes off", "u.exe \"x\"y\"", {"x\"y"}},
      {"an empty pair before a word goes, one after it stays", "u.exe \"\"x\"\"", {"x\"\""}},
      {"two quoted stretches in one word", "u.exe \"a\"\"b\"", {"a\"\"b"}},
      {"bytes above 127 are word bytes", "u.exe \xe9t\xe9 \xa0", {"\xe9t\xe9", "\xa0"}},
      {"a NUL ends the line", std::string("u.exe a\0b", 9), {"a"}},
      {"an empty line", "", {}},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ArgumentWords(c.line), c.words);
  }
}

TEST(ArgumentWords, ArgumentsBeyondTheCountAreEmpty) {
  const Words words = ArgumentWords("u.exe a b");
  EXPECT_EQ(Argument(words, 1), "a");
  EXPECT_EQ(Argument(words, 2), "b");
  EXPECT_EQ(Argument(words, 3), "");
  // Index 0 would be the program name, which ArgumentWords drops, so asking for it gives "".
  EXPECT_EQ(Argument(words, 0), "");  // argument 0 comes from the system, not the line
  EXPECT_EQ(Argument({}, 1), "");
}

// Mode words match exactly: case is not folded and blanks are not trimmed. Every other word, the
// empty one included, means Relocate.
TEST(StartMode, OnlyTheExactModeWords) {
  EXPECT_EQ(ChooseMode("test"), StartMode::Test);
  EXPECT_EQ(ChooseMode("end"), StartMode::End);
  for (const char* other : {"", "End", "END", "Test", "end\"x\"", " end", "end ", "ending"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(ChooseMode(other), StartMode::Relocate);
  }
  // Stripped outer quotes and a skipped empty pair both still yield the exact word "end". Quotes
  // inside a word keep it from matching.
  EXPECT_EQ(ChooseMode(Argument(ArgumentWords("u.exe \"end\""), 1)), StartMode::End);
  EXPECT_EQ(ChooseMode(Argument(ArgumentWords("u.exe \"\" end"), 1)), StartMode::End);
  EXPECT_EQ(ChooseMode(Argument(ArgumentWords("u.exe end\"x\""), 1)), StartMode::Relocate);
}

// Output is " end" followed by each word after a single space, with no quotes added. "y z"
// therefore comes apart into two words when the copy splits the line again.
TEST(RelaunchParameters, PassTheWordsOnUnquoted) {
  EXPECT_EQ(RelaunchParameters({}), " end");
  const Words words = ArgumentWords("u.exe x \"y z\"");
  EXPECT_EQ(RelaunchParameters(words), " end x y z");
  // The copy sees the words split again at the blank.
  EXPECT_EQ(ArgumentWords("Uninstall.exe" + RelaunchParameters(words)),
            (Words{"end", "x", "y", "z"}));
  // "End" differs from "end" in case, so it is passed on as an ordinary word after the mode word.
  EXPECT_EQ(RelaunchParameters(ArgumentWords("u.exe End")), " end End");
}

// A backslash is appended unless the path already ends in one. A trailing forward slash does not
// count, and an empty path gives a lone backslash.
TEST(TempFolder, EndsInOneBackslash) {
  FakeSystem system;
  for (const auto& [given, expected] : std::vector<std::pair<std::string, std::string>>{
           {"C:\\users\\root\\Temp\\", "C:\\users\\root\\Temp\\"},
           {"C:\\Temp", "C:\\Temp\\"},
           {"C:/Temp/", "C:/Temp/\\"},
           {"", "\\"}}) {
    // One FakeSystem is reused, and each case overwrites the temp path it reports.
    system.tempPath = given;
    EXPECT_EQ(TempFolder(system), expected) << given;
  }
}

}  // namespace
}  // namespace uninstall
