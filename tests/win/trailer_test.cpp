/*
 * Tests reading a script path and a header bitmap appended to a copy of the built Uninstall.exe,
 * through Win32FileSystem on a real file. Each test copies the program to a per-process temp file,
 * or rewrites that file from scratch, and then reads it back. ReadScriptPath must run first,
 * because the length it stores is what ReadHeaderBitmap is given.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/files_win32.h"
#include "script/trailer.h"
#include "support/bmp_writer.h"

namespace uninstall {
namespace {

// Mixes x and y so that a swapped or shifted row or column reads back wrong; for example x 1, y 1
// gives 0x070302.
uint32_t ColourAt(int x, int y) {
  return static_cast<uint32_t>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + y) & 0xFF));
}

// A 24-bit bottom-up BMP whose pixels ColourAt gives.
std::string Bmp24(int width, int height) { return test::Bmp24(width, height, ColourAt); }

// The released program: stripped, so its file ends in the zero fill of its last section.
std::string ProgramFile() {
  // From "C:\b\tests\win_tests.exe" the two resizes give "C:\b\tests", then "C:\b\", so the result
  // is "C:\b\Uninstall.exe".
  char name[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, name, MAX_PATH);
  std::string path = name;
  path.resize(path.find_last_of('\\'));      // <tree>\tests
  path.resize(path.find_last_of('\\') + 1);  // <tree>\ .
  return path + "Uninstall.exe";
}

class Win32Trailer : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id keeps runs in parallel from writing the same temp file.
    copy_ = std::string(temp) + "TrailerTest" + std::to_string(GetCurrentProcessId()) + ".exe";
  }
  void TearDown() override { DeleteFileA(copy_.c_str()); }

  void CopyProgram() {
    ASSERT_TRUE(CopyFileA(ProgramFile().c_str(), copy_.c_str(), FALSE))
        << ProgramFile() << " must be built";
  }
  void Write(const std::string& bytes, DWORD creation) {
    // FILE_APPEND_DATA puts the bytes at the end: with OPEN_EXISTING they follow the copied
    // program, and with CREATE_ALWAYS the file holds only them.
    const HANDLE file = CreateFileA(copy_.c_str(), FILE_APPEND_DATA, 0, nullptr, creation,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The handle is closed before the size check, so a short write does not leave the file open
    // for TearDown.
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
  }

  Win32FileSystem files_;
  std::string copy_;
};

TEST_F(Win32Trailer, ReadsPathAndBitmapAppendedToTheProgram) {
  const std::string path = "C:\\Program Files\\Examples\\Uninstall.ini";
  ASSERT_EQ(path.size(), 39u);
  ASSERT_NO_FATAL_FAILURE(CopyProgram());
  ASSERT_NO_FATAL_FAILURE(Write(TrailerBytes(Bmp24(446, 58), path), OPEN_EXISTING));

  std::unique_ptr<ReadOnlyFile> file = files_.OpenForReading(copy_);
  ASSERT_TRUE(file);
  uint16_t length = 0;
  EXPECT_EQ(ReadScriptPath(file.get(), &length), path);
  int pumps = 0;
  // The callback counts how often the reader hands control back while reading the bitmap; exactly
  // one call is expected here.
  const Bitmap bitmap = ReadHeaderBitmap(file.get(), length, [&pumps] { pumps++; });
  EXPECT_EQ(pumps, 1);
  ASSERT_EQ(bitmap.width, 446);
  ASSERT_EQ(bitmap.height, 58);
  for (int y = 0; y < 58; ++y) {
    for (int x = 0; x < 446; ++x) ASSERT_EQ(bitmap.pixels[y * 446 + x], ColourAt(x, y));
  }
}

TEST_F(Win32Trailer, PlainCopyOfTheProgramHasNoPath) {
  ASSERT_NO_FATAL_FAILURE(CopyProgram());
  std::unique_ptr<ReadOnlyFile> file = files_.OpenForReading(copy_);
  ASSERT_TRUE(file);
  // Starts nonzero, so the check below proves that the reader sets it to 0.
  uint16_t length = 0xBEEF;
  EXPECT_EQ(ReadScriptPath(file.get(), &length), "");
  EXPECT_EQ(length, 0);
}

// Moves before the start of a real file fail and leave the position where it was, as the
// in-memory file used by the host tests assumes.
TEST_F(Win32Trailer, MovesBeforeTheStartFailLikeInMemory) {
  const std::string tail = std::string("C:\\s.ini") + std::string("\x08\x00", 2);
  const struct {
    const char* what;
    std::string bytes;
    std::string path;
  } cases[] = {
      {"length larger than the file", "abc" + std::string("\x10\x00", 2), ""},
      {"one-byte file", "\x07", ""},
      {"bitmap before the start", "BM" + test::LittleEndian32(100) + tail, "C:\\s.ini"},
      {"file shorter than the size field", "\x01" + tail, "C:\\s.ini"},
  };
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Write(c.bytes, CREATE_ALWAYS));
    std::unique_ptr<ReadOnlyFile> file = files_.OpenForReading(copy_);
    ASSERT_TRUE(file) << c.what;
    uint16_t length = 0;
    EXPECT_EQ(ReadScriptPath(file.get(), &length), c.path) << c.what;
    int pumps = 0;
    // No callback call is expected when no bitmap is read.
    EXPECT_TRUE(ReadHeaderBitmap(file.get(), length, [&pumps] { pumps++; }).IsEmpty()) << c.what;
    EXPECT_EQ(pumps, 0) << c.what;
  }
}

}  // namespace
}  // namespace uninstall
