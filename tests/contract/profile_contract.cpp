/*
 * Pins down how a Profile reads, searches and rewrites ini files, with the system's profile
 * functions on Windows as the standard the fakes must match. Each case writes its text into a file
 * of its own, makes one or a few Profile calls, and checks the value returned or the exact bytes
 * read back. Read and line cases are tables walked in a loop, with SCOPED_TRACE naming the case
 * that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/contract_env.h"

namespace uninstall {
namespace {

class ProfileContract : public ::testing::Test {
 protected:
  // Every case gets a file of its own: the system caches profiles by name.
  std::string WriteIni(const std::string& text) {
    // ++files_ gives case1.ini, case2.ini and so on in call order; the counter starts at 0 with
    // each fixture.
    const std::string path = env_->Path("case" + std::to_string(++files_) + ".ini");
    env_->WriteBytes(path, text);
    return path;
  }
  std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(env_->ReadBytes(path, &bytes)) << path;
    return bytes;
  }

  std::unique_ptr<ContractEnv> env_ = MakeContractEnv();
  // Bound to env_, so env_ must stay declared first.
  Profile& profile_ = env_->profile();
  int files_ = 0;
};

// One read case: `text` is the whole file, and `expected` is what ReadValue must give for section
// and key. A missing value also reads as "".
struct ReadCase {
  const char* what;
  std::string text;
  std::string section;
  std::string key;
  std::string expected;
};

TEST_F(ProfileContract, ReadValueFollowsTheSystemRules) {
  // Blanks around names and values are space, tab, vertical tab and ^Z. A value loses only one
  // pair of matching outer quotes. Only the first section of a name and the first matching line in
  // it are searched, and case is ignored for ASCII letters only.
  const std::vector<ReadCase> cases = {
      {"blanks around names and values", "[s]\r\n  key  =  a value  \r\n", "s", "key", "a value"},
      {"blanks around the names asked for", "[s]\r\nkey=v\r\n", " s\t", "  key ", "v"},
      {"tabs, vertical tabs and ^Z are blanks", "[s]\n\tkey\t=\x0b v\x1a\t\n", "s", "key", "v"},
      {"blanks inside a name", "[my section]\nmy key = v\n", "my section", "my key", "v"},
      {"blanks inside the brackets", "[  s  ]\nkey=v\n", "s", "key", "v"},
      {"text after the closing bracket", "[s] ; note\nkey=v\n", "s", "key", "v"},
      {"the last bracket closes the name", "[a]b]\nkey=v\n", "a]b", "key", "v"},
      {"a header without its bracket is no header", "[s\nkey=v\n", "s", "key", ""},
      {"names without regard to case", "[SeCtIoN]\nKeY=v\n", "section", "KEY", "v"},
      {"one pair of double quotes", "[s]\nkey=\"a b\"\n", "s", "key", "a b"},
      {"one pair of single quotes", "[s]\nkey='a b'\n", "s", "key", "a b"},
      {"blanks inside quotes stay", "[s]\nkey=\"  a  \"\n", "s", "key", "  a  "},
      {"an empty pair of quotes", "[s]\nkey=\"\"\n", "s", "key", ""},
      {"a lone quote", "[s]\nkey=\"\n", "s", "key", "\""},
      {"an opening quote alone", "[s]\nkey=\"abc\n", "s", "key", "\"abc"},
      {"a closing quote alone", "[s]\nkey=abc\"\n", "s", "key", "abc\""},
      {"quotes of two kinds", "[s]\nkey=\"abc'\n", "s", "key", "\"abc'"},
      {"inner quotes stay", "[s]\nkey=\"a\"b\"\n", "s", "key", "a\"b"},
      {"quotes inside the value", "[s]\nkey=a\"b\"c\n", "s", "key", "a\"b\"c"},
      {"only one pair comes off", "[s]\nkey=\"\"x\"\"\n", "s", "key", "\"x\""},
      {"the first of two keys", "[s]\nkey=1\nKEY=2\n", "s", "key", "1"},
      {"the first of two sections", "[s]\nkey=1\n[S]\nkey=2\n", "s", "key", "1"},
      {"a later section of the same name is not searched", "[s]\na=1\n[s]\nkey=2\n", "s", "key",
       ""},
      {"a line without '=' hides a later key", "[s]\nkey\nkey=v\n", "s", "key", ""},
      {"a comment line is a key of its own", "[s]\n;key=c\nkey=v\n", "s", ";key", "c"},
      {"a comment does not hide the key", "[s]\n;key=c\nkey=v\n", "s", "key", "v"},
      {"an empty value", "[s]\nkey=\nother=x\n", "s", "key", ""},
      {"a value of blanks", "[s]\nkey=   \n", "s", "key", ""},
      {"'=' inside the value", "[s]\nkey=a=b\n", "s", "key", "a=b"},
      {"a missing key", "[s]\nkey=v\n", "s", "other", ""},
      {"case is ignored for ASCII letters only", "[\xC9T\xC9]\nK\xC9Y=v\n", "\xE9t\xE9", "k\xE9y",
       ""},
      {"lines before the first header form a nameless section", "key=v\n[s]\n", "", "key", "v"},
      {"an empty key name", "[s]\n=v\n", "s", "", "v"},
      {"a missing section", "[s]\nkey=v\n", "t", "key", ""},
      {"a key of another section", "[s]\n[t]\nkey=v\n", "s", "key", ""},
      {"CR LF line ends", "[s]\r\nkey=v\r\n", "s", "key", "v"},
      {"CR line ends", "[s]\rkey=v\rnext=w", "s", "next", "w"},
      {"no line end at the end", "[s]\nkey=v", "s", "key", "v"},
      {"a UTF-8 mark before the first line", "\xEF\xBB\xBF[s]\r\nkey=v\r\n", "s", "key", "v"},
      {"a NUL byte ends a value", std::string("[s]\nkey=ab\0cd\n", 13), "s", "key", "ab"},
      {"values of 4095 characters arrive whole", "[s]\nkey=" + std::string(4095, 'x') + "\n", "s",
       "key", std::string(4095, 'x')},
      {"longer values lose the rest", "[s]\nkey=" + std::string(4096, 'x') + "y\n", "s", "key",
       std::string(4095, 'x')},
      {"quoted values of 4094 characters arrive whole",
       "[s]\nkey=\"" + std::string(4094, 'x') + "\"\n", "s", "key", std::string(4094, 'x')},
      {"a quoted value of 4095 characters loses its last one",
       "[s]\nkey=\"" + std::string(4095, 'x') + "\"\n", "s", "key", std::string(4094, 'x')},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(profile_.ReadValue(WriteIni(c.text), c.section, c.key), c.expected);
  }
}

// A missing file, even in a missing folder, reads as empty and has no lines, and reading must not
// create it.
TEST_F(ProfileContract, AMissingFileReadsAsEmpty) {
  const std::string missing = env_->Path("missing.ini");
  EXPECT_EQ(profile_.ReadValue(missing, "s", "key"), "");
  EXPECT_FALSE(profile_.SectionHasLines(missing, "s"));
  EXPECT_EQ(profile_.ReadValue(env_->Path("no folder\\x.ini"), "s", "key"), "");
  EXPECT_FALSE(env_->Exists(missing));
}

struct LinesCase {
  const char* what;
  std::string text;
  std::string section;
  bool hasLines;
};

// True while the first section of the name holds an entry or a bare line. Lines beginning with ';'
// do not count, and the name asked for is matched untrimmed.
TEST_F(ProfileContract, SectionHasLinesWhileAnEntryOrBareLineIsLeft) {
  std::string longSection = "[s]\n";  // more lines than the buffer of 32767 bytes holds
  // Lines run from 11 bytes (key0=value and its line end) to 14 bytes (key3999=value), 54890 bytes
  // in all, well past 32767. The answer must not depend on the section fitting the buffer.
  for (int i = 0; i < 4000; i++) longSection += "key" + std::to_string(i) + "=value\n";
  const std::vector<LinesCase> cases = {
      {"a bare line", "[s]\n;comment\n\nflag\n[t]\nc=3\n", "s", true},
      {"a nameless line", "[s]\n=x\n", "s", true},
      {"names without regard to case", "[SECTION]\nk=v\n", "Section", true},
      {"an empty first of two sections", "[s]\n[s]\nb=2\n", "s", false},
      {"an empty section", "[s]\n[t]\nk=v\n", "s", false},
      {"a section of comments", "[s]\n;a=1\n; b\n", "s", false},
      {"a missing section", "[s]\nk=v\n", "t", false},
      {"the name asked for is not trimmed", "[s]\nk=v\n", " s", false},
      {"more lines than the buffer holds", longSection, "s", true},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(profile_.SectionHasLines(WriteIni(c.text), c.section), c.hasLines);
  }
}

// Any deletion rewrites the whole file. Blanks around comments, names and values go, headers lose
// inner blanks and trailing text, the empty line vanishes and line ends become CR LF. Comments,
// bare lines, quotes and the repeated [s] stay.
TEST_F(ProfileContract, ARewriteKeepsCommentsAndBareLinesInTheSystemsLayout) {
  const std::string ini = WriteIni("  ; c \n[s]\n  a = 1 \nflag\n\n[ t ] x\n b=\"2\"\n[s]\nc=3\n");
  profile_.DeleteKey(ini, "s", "a");
  EXPECT_EQ(Bytes(ini), "; c\r\n[s]\r\nflag\r\n[t]\r\nb=\"2\"\r\n[s]\r\nc=3\r\n");
}

TEST_F(ProfileContract, ARewriteKeepsTheUtf8MarkAndBytesAbove127) {
  const std::string ini = WriteIni("\xEF\xBB\xBF[s]\r\nk=caf\xC3\xA9\r\n[t]\r\nj=1\r\n");
  profile_.DeleteSection(ini, "t");
  EXPECT_EQ(Bytes(ini), "\xEF\xBB\xBF[s]\r\nk=caf\xC3\xA9\r\n");
  profile_.DeleteSection(ini, "s");
  EXPECT_EQ(Bytes(ini), "\xEF\xBB\xBF");  // so such a file never shrinks to 0 bytes

  // Without the UTF-8 mark, bytes above 127 pass through the rewrite unchanged.
  const std::string ansi = WriteIni("[s]\r\nk=\xE9\xFF\x80\r\nj=1\r\n");
  profile_.DeleteKey(ansi, "s", "j");
  EXPECT_EQ(Bytes(ansi), "[s]\r\nk=\xE9\xFF\x80\r\n");
}

// Key names match in any case, so "A" removes a. With both keys gone the section has no lines, but
// its header stays until DeleteSection.
TEST_F(ProfileContract, DeletingKeysLeavesTheRestOfTheSection) {
  const std::string ini = WriteIni("[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n");
  profile_.DeleteKey(ini, "s", "A");
  EXPECT_TRUE(profile_.SectionHasLines(ini, "s"));
  EXPECT_EQ(profile_.ReadValue(ini, "t", "c"), "3");

  profile_.DeleteKey(ini, "s", "b");
  EXPECT_FALSE(profile_.SectionHasLines(ini, "s"));
  profile_.DeleteSection(ini, "s");
  // The system writes the file anew in its own layout.
  EXPECT_EQ(Bytes(ini), "[t]\r\nc=3\r\n");

  profile_.DeleteKey(ini, "t", "c");
  // Section names match in any case as well: "T" removes [t].
  profile_.DeleteSection(ini, "T");
  EXPECT_EQ(Bytes(ini), "");  // the last section gone leaves 0 bytes
}

// When nothing matches, the file keeps its original layout (LF ends and blanks included) byte for
// byte. A missing file or folder is not created.
TEST_F(ProfileContract, ADeletionThatFindsNothingLeavesTheFileAlone) {
  const std::string text = "[s]\n  a = 1 \n";
  const std::string ini = WriteIni(text);
  profile_.DeleteKey(ini, "s", "missing");
  profile_.DeleteKey(ini, "t", "a");
  profile_.DeleteSection(ini, "t");
  EXPECT_EQ(Bytes(ini), text);

  const std::string missing = env_->Path("missing.ini");
  profile_.DeleteKey(missing, "s", "a");
  profile_.DeleteSection(missing, "s");
  EXPECT_FALSE(env_->Exists(missing));
  profile_.DeleteKey(env_->Path("no folder\\x.ini"), "s", "a");
  EXPECT_FALSE(env_->Exists(env_->Path("no folder")));
}

TEST_F(ProfileContract, DuplicateSectionsOnTheWriteSide) {
  // A key deletion goes on into a later section of the same name; a section deletion takes the
  // first only, so the second one then answers reads.
  const std::string ini = WriteIni("[s]\r\na=1\r\n[s]\r\nkey=2\r\n");
  // Only the absence of the bytes key=2 shows that the deletion reached the second [s].
  profile_.DeleteKey(ini, "s", "key");
  EXPECT_EQ(Bytes(ini).find("key=2"), std::string::npos);

  const std::string twice = WriteIni("[s]\r\nkey=1\r\n[s]\r\nkey=2\r\n");
  profile_.DeleteSection(twice, "s");
  EXPECT_EQ(profile_.ReadValue(twice, "s", "key"), "2");
}

// The comment line before the first header is kept as written, so the file does not shrink to 0
// bytes when its only section goes.
TEST_F(ProfileContract, CommentsBeforeTheFirstSectionKeepTheFile) {
  const std::string ini = WriteIni("; written by setup\r\n[s]\r\nkey=v\r\n");
  profile_.DeleteKey(ini, "s", "key");
  profile_.DeleteSection(ini, "s");
  EXPECT_EQ(Bytes(ini), "; written by setup\r\n");
}

}  // namespace
}  // namespace uninstall
