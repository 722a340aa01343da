/*
 * Checks the builder's pack command on Windows with the system's own file calls. Each test copies
 * the tree's Uninstall.exe to a per-process temporary name, runs RunBuilder with its output and
 * error streams captured, and then inspects the files. The fixture derives every file name from
 * one prefix set in SetUp, so TearDown can delete the copy, the bitmap and the output without
 * tracking them. One test reads the script path and banner pixels back out of the packed program
 * and checks that the input was not changed; the other checks that an output naming the input
 * under other letter case is refused.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/win32/files_win32.h"
#include "script/trailer.h"
#include "support/bmp_writer.h"
#include "tools/commands.h"

namespace uninstall::builder {
namespace {

// A 24-bit bottom-up BMP of 446 x 58 pixels, the banner size, with a pattern to compare.
std::string Banner(Bitmap* expected) {
  // Red comes from the low byte of x, green from the low byte of 4*y, and blue is fixed; for x=300
  // and y=10 this gives 0x2C285A.
  const auto colour = [](int x, int y) {
    return static_cast<uint32_t>((x & 0xFF) << 16 | (y * 4 & 0xFF) << 8 | 0x5A);
  };
  expected->width = 446;
  expected->height = 58;
  expected->pixels.clear();
  // The expected pixels and the file both come from the same lambda, so any difference shows up in
  // the write or read path rather than in the pattern.
  for (int y = 0; y < expected->height; ++y) {
    for (int x = 0; x < expected->width; ++x) expected->pixels.push_back(colour(x, y));
  }
  return test::Bmp24(expected->width, expected->height, colour);
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The tree's Uninstall.exe, beside the tests folder.
std::string ProgramFile() {
  // The buffer is one byte longer than the size passed and starts zeroed, so the name stays
  // terminated even if GetModuleFileNameA truncates it.
  char name[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, name, MAX_PATH);
  std::string path = name;
  // The first cut drops the executable's name and the second drops the tests folder:
  // "C:\b\tests\t.exe" becomes "C:\b\tests", then "C:\b\", giving "C:\b\Uninstall.exe".
  path.resize(path.find_last_of('\\'));
  path.resize(path.find_last_of('\\') + 1);
  return path + "Uninstall.exe";
}

class BuilderPackWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id keeps concurrent test processes apart.
    prefix_ = std::string(temp) + "BuilderPack" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override {
    // The return values are ignored, so a file that a failed test never wrote costs nothing.
    for (const char* name : {".exe", ".bmp", "-out.exe"}) DeleteFileA((prefix_ + name).c_str());
  }
  int Run(std::vector<std::string> words, std::string* out) {
    // A fixed argv[0] means the words start at argv[1], as they would on a real command line.
    std::vector<const char*> argv = {"uninstall-builder"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream output;
    std::ostringstream errors;
    const int status = RunBuilder(static_cast<int>(argv.size()), argv.data(), output, errors);
    *out = output.str() + errors.str();
    return status;
  }
  std::string prefix_;
};

TEST_F(BuilderPackWin32, APackedProgramReadsBackThroughTheSystemsFiles) {
  const std::string program = prefix_ + ".exe";
  ASSERT_TRUE(CopyFileA(ProgramFile().c_str(), program.c_str(), FALSE)) << ProgramFile();
  const std::string original = Read(program);
  Bitmap expected;
  std::ofstream(prefix_ + ".bmp", std::ios::binary) << Banner(&expected);
  const std::string path = "C:\\Program Files\\Example Application\\uninstall.ini";
  std::string output;
  ASSERT_EQ(Run({"pack", program, "--script-path", path, "--bitmap", prefix_ + ".bmp", "-o",
                 prefix_ + "-out.exe"},
                &output),
            kExitOk)
      << output;
  // Pack writes only to the -o file; the input must stay byte for byte as it was.
  EXPECT_EQ(Read(program), original);

  Win32FileSystem files;
  std::unique_ptr<ReadOnlyFile> file = files.OpenForReading(prefix_ + "-out.exe");
  ASSERT_TRUE(file);
  // ReadScriptPath reports the length, and ReadHeaderBitmap is given it, so the two reads must
  // come in this order.
  uint16_t length = 0;
  EXPECT_EQ(ReadScriptPath(file.get(), &length), path);
  const Bitmap bitmap = ReadHeaderBitmap(file.get(), length, [] {});
  EXPECT_EQ(bitmap.width, expected.width);
  EXPECT_EQ(bitmap.height, expected.height);
  EXPECT_EQ(bitmap.pixels, expected.pixels);
}

TEST_F(BuilderPackWin32, RefusesToWriteOverItsInput) {
  const std::string program = prefix_ + ".exe";
  ASSERT_TRUE(CopyFileA(ProgramFile().c_str(), program.c_str(), FALSE));
  const std::string original = Read(program);
  std::string output;
  // The same file under another spelling of its name.
  std::string other = program;
  // An upper-case copy of the name names the same file on Windows, so the output check must
  // compare files and not spellings.
  for (char& c : other) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Run({"pack", program, "--script-path", "C:\\u.ini", "-o", other}, &output), kExitError);
  EXPECT_EQ(Read(program), original);
}

}  // namespace
}  // namespace uninstall::builder
