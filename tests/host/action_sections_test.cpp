/*
 * Tests that the action-section readers fill each numbered item from the script, and that they
 * read only the keys they need. The fixture writes one script into a fake file system. Reads go
 * through a FakeProfile that logs every call into a Trace, and Reads() picks the ini reads out of
 * that log. The script's section names mix case ("[B2]" is found for 'b', 2). So the profile
 * matches sections regardless of case, while the trace shows the name as it was asked for.
 */
#include "script/action_sections.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_profile.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

const char kScript[] = "C:\\users\\root\\Temp\\Uninstall.ini";

class ActionSections : public ::testing::Test {
 protected:
  ActionSections() {
    files.AddFile(kScript,
                  "[B2]\r\n0=C:\\Tools\\stop.exe\r\n1= /q \r\n2=1\r\n3=01\r\n"
                  "[a1]\r\n0=goodbye.htm\r\n2=+1\r\n3=yes\r\n"
                  "[i0]\r\n0=C:\\Windows\\example.ini\r\n1=Options\r\n2=InstallDir\r\n"
                  "[r1]\r\n0=1\r\n1=Software\\Example\\Settings\r\n2=LastFile\r\n"
                  "[n1]\r\n0=Example Sans (TrueType)\r\n1=C:\\Windows\\Fonts\\exsans.ttf\r\n"
                  "[o1]\r\n0=x\r\n1=C:\\App\\Cache\r\n"
                  "[o2]\r\n0=-1\r\n1=C:\\App\\Other\r\n"
                  "[f]\r\n0=zero\r\n1=one\r\n10=ten\r\n");
  }
  // Keeps only calls starting "iniread " and cuts off that 8-byte prefix, then sizeof kScript
  // bytes. That is the path's length plus one, which takes the separator after the path and leaves
  // "section|key".
  Lines Reads() const {
    Lines reads;
    for (const auto& call : trace.calls) {
      if (call.rfind("iniread ", 0) == 0) reads.push_back(call.substr(8 + sizeof kScript));
    }
    return reads;
  }

  // Members are built top to bottom. The profile refers to the trace and the files, and the reader
  // refers to the profile, so this order must be kept.
  Trace trace;
  FakeFileSystem files;
  FakeProfile profile{files, &trace};
  ScriptReader script{profile, kScript};
};

// Keys 0 to 3 are each read once, in order. Any other key in the section would show up in the
// trace as an extra read.
TEST_F(ActionSections, RunItemsReadTheirFourKeysOnly) {
  const RunItem before = ReadRunItem(script, 'b', 2);
  EXPECT_EQ(before.file, "C:\\Tools\\stop.exe");
  EXPECT_EQ(before.parameters, "/q");  // the profile functions trim blanks
  EXPECT_EQ(before.showCommand, 1);
  // "01" reads as 1, so leading zeros are accepted.
  EXPECT_EQ(before.waitFlag, 1);
  EXPECT_EQ(Reads(), (Lines{"b2|0", "b2|1", "b2|2", "b2|3"}));

  const RunItem after = ReadRunItem(script, 'a', 1);
  // Section a1 has no key 1, so the parameters are empty. Its show command "+1" still reads as 1.
  EXPECT_EQ(after.parameters, "");
  EXPECT_EQ(after.showCommand, 1);
  EXPECT_EQ(after.waitFlag, 0);  // "yes" is no number
}

TEST_F(ActionSections, NumberedKinds) {
  const IniItem ini = ReadIniItem(script, 0);
  EXPECT_EQ(ini.file, "C:\\Windows\\example.ini");
  EXPECT_EQ(ini.section, "Options");
  EXPECT_EQ(ini.key, "InstallDir");

  const RegistryItem value = ReadRegistryItem(script, 1);
  EXPECT_EQ(value.rootIndex, 1);
  EXPECT_EQ(value.keyPath, "Software\\Example\\Settings");
  EXPECT_EQ(value.valueName, "LastFile");

  const FontItem font = ReadFontItem(script, 1);
  EXPECT_EQ(font.valueName, "Example Sans (TrueType)");
  EXPECT_EQ(font.file, "C:\\Windows\\Fonts\\exsans.ttf");

  EXPECT_EQ(ReadExtraItem(script, 1).kind, 0);  // no leading digit: a file
  // A leading "-1" is taken as the kind, and the path still comes from key 1.
  EXPECT_EQ(ReadExtraItem(script, 2).kind, -1);
  EXPECT_EQ(ReadExtraItem(script, 2).path, "C:\\App\\Other");
}

// Neither b1 nor r7 exists. Missing texts come back empty and missing numbers come back as 0.
TEST_F(ActionSections, AMissingSectionGivesEmptyValues) {
  const RunItem item = ReadRunItem(script, 'b', 1);
  EXPECT_EQ(item.file, "");
  EXPECT_EQ(item.waitFlag, 0);
  const RegistryItem value = ReadRegistryItem(script, 7);
  EXPECT_EQ(value.rootIndex, 0);
  EXPECT_EQ(value.keyPath, "");
}

// List items are keys of the one selected section, named in plain decimal. "10" is read as its own
// key and not as "1" followed by more digits. Key 2 is absent and gives "". The trace proves that
// each item costs exactly one read.
TEST_F(ActionSections, ListItemsAreKeysInPlainDecimal) {
  SelectListSection(script, 'f');
  EXPECT_EQ(ReadListItem(script, 1), "one");
  EXPECT_EQ(ReadListItem(script, 10), "ten");
  EXPECT_EQ(ReadListItem(script, 2), "");
  EXPECT_EQ(Reads(), (Lines{"f|1", "f|10", "f|2"}));
  EXPECT_EQ(NumberedSection('i', 0), "i0");
  // Section numbers are appended without padding, so 10 gives "b10".
  EXPECT_EQ(NumberedSection('b', 10), "b10");
}

}  // namespace
}  // namespace uninstall
