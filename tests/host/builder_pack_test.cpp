/*
 * Drives the builder's pack command through RunTool and checks the packed file two ways: byte by
 * byte, and through the uninstaller's own readers ReadScriptPath and ReadHeaderBitmap. The size
 * checks show the output as the program's bytes followed by a trailer: the bitmap bytes, a
 * four-byte bitmap size, the script path and a two-byte path length. SetUp writes Uninstall.exe
 * before any Pack call. Every refused case must leave Out.exe absent and the input unchanged.
 */
#include <gtest/gtest.h>

#include "platform/fake/memory_file.h"
#include "script/bitmap.h"
#include "script/trailer.h"
#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

class BuilderPack : public BuilderFolder {
 protected:
  // program_ is 3015 bytes: 4 header bytes, 3000 zero bytes and the 11 bytes of "program end". The
  // embedded zeros are why the strings are built with explicit lengths.
  void SetUp() override {
    BuilderFolder::SetUp();
    // A stand-in for the program: its bytes only need to survive unchanged.
    program_ = std::string("MZ\x90\x00", 4) + std::string(3000, '\0') + "program end";
    // Tests read this file back and compare it with program_ to show that pack never changed its
    // input.
    WriteBytes(Path("Uninstall.exe"), program_);
  }
  // An empty bitmap leaves out the --bitmap option entirely, so packing runs without a bitmap. The
  // output always goes to Out.exe in the test folder.
  ToolResult Pack(const std::string& scriptPath, const std::string& bitmap = "") {
    if (bitmap.empty()) {
      return RunTool(
          {"pack", Path("Uninstall.exe"), "--script-path", scriptPath, "-o", Path("Out.exe")});
    }
    return RunTool({"pack", Path("Uninstall.exe"), "--script-path", scriptPath, "--bitmap", bitmap,
                    "-o", Path("Out.exe")});
  }
  std::string program_;
};

TEST_F(BuilderPack, TheUninstallersReaderGetsBackThePathAndTheBitmap) {
  const std::string path = "C:\\Program Files\\Example\\uninstall.ini";
  const ToolResult result = Pack(path, DataFile("bmp/rgb24.bmp"));
  ASSERT_EQ(result.status, kExitOk) << result.err;
  const std::string packed = ReadBytes(Path("Out.exe"));
  // The program must come through unchanged at the front, with the trailer only appended.
  EXPECT_EQ(packed.substr(0, program_.size()), program_);
  EXPECT_EQ(ReadBytes(Path("Uninstall.exe")), program_);

  MemoryFile file(packed);
  // ReadHeaderBitmap takes the length that ReadScriptPath reports, so the path has to be read
  // first.
  uint16_t length = 0;
  EXPECT_EQ(ReadScriptPath(&file, &length), path);
  const Bitmap bitmap = ReadHeaderBitmap(&file, length, [] {});
  const std::string bmp = ReadBytes(DataFile("bmp/rgb24.bmp"));
  // The pixels are compared with a fresh decode of the source file, not with its raw bytes.
  const Bitmap expected = DecodeBmp(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
  ASSERT_FALSE(expected.IsEmpty());
  EXPECT_EQ(bitmap.width, expected.width);
  EXPECT_EQ(bitmap.height, expected.height);
  EXPECT_EQ(bitmap.pixels, expected.pixels);
  // With program_ at 3015 bytes and a 38-byte path, the output is 3015 + bitmap size + 4 + 38 + 2
  // bytes.
  EXPECT_EQ(packed.size(), program_.size() + bmp.size() + 4 + path.size() + 2);
}

TEST_F(BuilderPack, WithoutABitmapTheSizeFieldIsZero) {
  // The 65535-byte path is stored with two 0xFF bytes as its length. The four zero bytes before it
  // are the empty bitmap's size.
  const std::string path(kMaxScriptPathSize, 'p');  // the longest path that fits
  ASSERT_EQ(Pack(path).status, kExitOk);
  const std::string packed = ReadBytes(Path("Out.exe"));
  EXPECT_EQ(packed, program_ + std::string(4, '\0') + path + "\xFF\xFF");
  MemoryFile file(packed);
  uint16_t length = 0;
  EXPECT_EQ(ReadScriptPath(&file, &length), path);
  EXPECT_TRUE(ReadHeaderBitmap(&file, length, [] {}).IsEmpty());
}

TEST_F(BuilderPack, RefusesWhatTheUninstallerCouldNotReadAndWritesNothing) {
  // A sparse file: 2 GiB of bitmap that takes no room on disk.
  const std::string huge = Path("huge.bmp");
  WriteBytes(huge, "BM");
  // 1 << 31 is 2147483648 bytes, so adding the trailer fields would take the trailer over 2 GiB.
  std::filesystem::resize_file(huge, uint64_t{1} << 31);
  const struct {
    std::string path;
    std::string bitmap;
    std::string error;
  } cases[] = {
      {std::string(kMaxScriptPathSize + 1, 'p'), "",
       "the script path has 65536 bytes; the trailer holds at most 65535"},
      {"", "", "the script path is empty"},
      {"C:\\u.ini", DataFile("bmp/rgb24.rgb"), "is not a bitmap the uninstaller can decode"},
      {"C:\\u.ini", Path("absent.bmp"), "cannot read " + Path("absent.bmp")},
      {"C:\\u.ini", huge, "make a trailer over 2 GiB"},
  };
  // None of these cases succeeds, so Out.exe must still be absent after each one. A stray output
  // from one case would also fail every later case.
  for (const auto& c : cases) {
    const ToolResult result = Pack(c.path, c.bitmap);
    EXPECT_EQ(result.status, kExitError) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("Out.exe"))) << c.error;
  }
  EXPECT_EQ(ReadBytes(Path("Uninstall.exe")), program_);
}

TEST_F(BuilderPack, NeverWritesOverItsInput) {
  const ToolResult result = RunTool({"pack", Path("Uninstall.exe"), "--script-path", "C:\\u.ini",
                                     "-o", (folder_ / "." / "Uninstall.exe").string()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("is the program itself"), std::string::npos);
  EXPECT_EQ(ReadBytes(Path("Uninstall.exe")), program_);
  // A missing input program is also an error.
  EXPECT_EQ(
      RunTool({"pack", Path("absent.exe"), "--script-path", "C:\\u.ini", "-o", Path("Out.exe")})
          .status,
      kExitError);
}

TEST_F(BuilderPack, APackedProgramIsPlannedFromItsTrailer) {
  // The script path in the trailer is where the plan reads the script when --script is left out.
  ASSERT_EQ(
      RunTool({"compile", DataFile("builder/example.json"), "-o", Path("uninstall.ini")}).status,
      kExitOk);
  // Packs the compiled script's path together with a bitmap, so plan can find both in the trailer.
  ASSERT_EQ(Pack(Path("uninstall.ini"), DataFile("bmp/rgb24.bmp")).status, kExitOk);
  const ToolResult planned = RunTool({"plan", Path("Out.exe")});
  EXPECT_NE(planned.out.find("Installed script:  " + Path("uninstall.ini") + " (from the trailer)"),
            std::string::npos)
      << planned.out;
  // 13 x 7 is the size of rgb24.bmp as plan reports it.
  EXPECT_NE(planned.out.find("Header bitmap:     13 x 7"), std::string::npos) << planned.out;
  EXPECT_EQ(planned.out.find("HasBitmap is on but"), std::string::npos);

  // The same script with a program that carries no bitmap: the header would stay empty.
  ASSERT_EQ(Pack(Path("uninstall.ini")).status, kExitOk);
  // Repacking without a bitmap overwrites Out.exe, so the trailer's bitmap size becomes zero.
  EXPECT_NE(RunTool({"plan", Path("Out.exe")})
                .out.find("warning: HasBitmap is on but the trailer holds no bitmap"),
            std::string::npos);
  // A program without any trailer: its last two bytes are zero, so the path is empty.
  const ToolResult bare =
      RunTool({"plan", Path("Uninstall.exe"), "--script", Path("uninstall.ini")});
  // Only a warning, not an error, because --script still supplies the script.
  EXPECT_EQ(bare.status, kExitWarnings);
  EXPECT_NE(bare.out.find("warning: the trailer holds no script path"), std::string::npos);
}

}  // namespace
}  // namespace uninstall::builder
