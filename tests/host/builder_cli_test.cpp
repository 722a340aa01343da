/*
 * Tests the uninstall-builder command line. Each case runs the tool through RunTool inside the
 * scratch folder that BuilderFolder provides and checks its exit status, its output and any files
 * written. Every command must offer help, and malformed command lines must give the error status.
 * The bitmap command writes a binary PPM. The ini command prints a value the way the uninstaller
 * reads it.
 */
#include <gtest/gtest.h>

#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

class BuilderCli : public BuilderFolder {};

TEST_F(BuilderCli, EveryCommandHasHelp) {
  // Each command's own help must name its usage line, and the overview help must mention every
  // command.
  for (const std::string command : {"compile", "pack", "plan", "bitmap", "ini", "scan", "schema"}) {
    const ToolResult result = RunTool({command, "--help"});
    EXPECT_EQ(result.status, kExitOk) << command;
    EXPECT_NE(result.out.find("Usage: uninstall-builder " + command), std::string::npos)
        << result.out;
  }
  const ToolResult overview = RunTool({"--help"});
  EXPECT_EQ(overview.status, kExitOk);
  for (const char* command : {"compile", "pack", "plan", "bitmap", "ini", "scan", "schema"}) {
    EXPECT_NE(overview.out.find(command), std::string::npos) << command;
  }
}

// An empty command line, an unknown command, a missing -o and an unknown option each give the
// error status.
TEST_F(BuilderCli, AWrongCommandLineIsAnError) {
  EXPECT_EQ(RunTool({}).status, kExitError);
  EXPECT_EQ(RunTool({"unpack"}).status, kExitError);
  EXPECT_EQ(RunTool({"compile", "manifest.json"}).status, kExitError);  // no -o
  EXPECT_EQ(RunTool({"plan", "--script", "u.ini", "--frobnicate"}).status, kExitError);
}

TEST_F(BuilderCli, BitmapWritesTheDecodedPixelsAsAPortablePixmap) {
  // The fixtures' .rgb files hold ImageMagick's reading of the same pixels, top row first.
  for (const char* name : {"rgb24", "p4", "rle8", "down24", "bf40_565"}) {
    const std::string bmp = DataFile(std::string("bmp/") + name + ".bmp");
    const ToolResult result = RunTool({"bitmap", bmp, "-o", Path("out.ppm")});
    ASSERT_EQ(result.status, kExitOk) << name << result.err;
    // The expected file is the binary PPM header "P6", width 13, height 7 and maximum 255,
    // followed by exactly the fixture's raw RGB bytes.
    EXPECT_EQ(ReadBytes(Path("out.ppm")),
              "P6\n13 7\n255\n" + ReadBytes(DataFile(std::string("bmp/") + name + ".rgb")))
        << name;
  }
  // Removed first so that the failing run below can be shown to write no file.
  std::filesystem::remove(Path("out.ppm"));
  // Raw RGB bytes are not a BMP, so decoding fails and no output is created.
  const ToolResult bad = RunTool({"bitmap", DataFile("bmp/rgb24.rgb"), "-o", Path("out.ppm")});
  EXPECT_EQ(bad.status, kExitError);
  EXPECT_NE(bad.err.find("is not a bitmap the uninstaller can decode"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("out.ppm")));
}

TEST_F(BuilderCli, IniPrintsAValueAsTheUninstallerReadsIt) {
  // Two sections differ only in case. The first, "[S]", is the one read, and its value loses the
  // blanks around it and one pair of quotes.
  WriteBytes(Path("a.ini"), "[S]\r\n 47 = '12abc' \r\n31=no\r\n[s]\r\n47=99\r\n");
  const struct {
    std::initializer_list<std::string> words;
    std::string out;
  } cases[] = {
      {{"ini", Path("a.ini"), "s", "47"}, "12abc\n"},  // first section, quotes and blanks off
      {{"ini", Path("a.ini"), "s", "47", "--as", "int"}, "12\n"},
      {{"ini", Path("a.ini"), "s", "31", "--as", "flag"}, "on\n"},
      {{"ini", Path("a.ini"), "s", "5", "--as", "flag"}, "on\n"},  // missing: empty, so on
      {{"ini", Path("a.ini"), "x", "1"}, "\n"},
  };
  for (const auto& c : cases) {
    const ToolResult result = RunTool(c.words);
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, c.out);
  }
  // A missing ini file and an unknown "--as" type are both errors.
  EXPECT_EQ(RunTool({"ini", Path("absent.ini"), "s", "1"}).status, kExitError);
  EXPECT_EQ(RunTool({"ini", Path("a.ini"), "s", "1", "--as", "float"}).status, kExitError);
}

}  // namespace
}  // namespace uninstall::builder
