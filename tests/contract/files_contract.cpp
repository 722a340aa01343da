/*
 * Checks what any FileSystem from MakeContractEnv must do, whether it is the host's fake or the
 * system's. Each test sets up files and folders through the environment's own helpers, calls
 * FileSystem methods, and inspects the outcome through the environment again. That way a wrong
 * FileSystem cannot confirm its own results. Every test gets a new environment, so it starts from
 * an empty scratch folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "contract/contract_env.h"

namespace uninstall {
namespace {

class FilesContract : public ::testing::Test {
 protected:
  std::string Path(const std::string& below) const { return env_->Path(below); }
  // Reads through the environment, not the FileSystem under test; a missing file fails the current
  // test and names the path.
  std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(env_->ReadBytes(path, &bytes)) << path;
    return bytes;
  }

  std::unique_ptr<ContractEnv> env_ = MakeContractEnv();
  // Bound to env_, so env_ must stay declared first: members are initialised in declaration order.
  FileSystem& files_ = env_->files();
};

// Only removing a real, empty folder gives true. A full folder, a missing path, a file and the
// empty string all give false and are left untouched. Names match without regard to case ('EMPTY'
// removes 'empty'), and a trailing backslash is accepted.
TEST_F(FilesContract, RemoveEmptyFolderSucceedsOnlyOnAnEmptyFolder) {
  env_->AddFolder(Path("full"));
  env_->WriteBytes(Path("full\\x.txt"), "x");
  env_->AddFolder(Path("empty"));
  env_->AddFolder(Path("slash"));
  env_->WriteBytes(Path("file.txt"), "x");

  EXPECT_FALSE(files_.RemoveEmptyFolder(Path("full")));
  EXPECT_FALSE(files_.RemoveEmptyFolder(Path("missing")));
  EXPECT_FALSE(files_.RemoveEmptyFolder(Path("file.txt")));
  EXPECT_FALSE(files_.RemoveEmptyFolder(""));
  EXPECT_TRUE(env_->Exists(Path("full\\x.txt")));
  EXPECT_TRUE(env_->Exists(Path("file.txt")));

  EXPECT_TRUE(files_.RemoveEmptyFolder(Path("EMPTY")));
  EXPECT_TRUE(files_.RemoveEmptyFolder(Path("slash\\")));
  EXPECT_FALSE(env_->Exists(Path("empty")));
  EXPECT_FALSE(env_->Exists(Path("slash")));
  EXPECT_FALSE(files_.RemoveEmptyFolder(Path("empty")));  // already gone
}

// DeleteOneFile reports nothing, so its effect is checked afterwards. Only the plain file, named
// here in upper case, goes; the read-only file and the folder stay, and a missing name or an empty
// path must not fail.
TEST_F(FilesContract, DeleteOneFileLeavesReadOnlyFilesAndFolders) {
  env_->WriteBytes(Path("plain.txt"), "x");
  env_->WriteBytes(Path("locked.txt"), "x", /*readOnly=*/true);
  env_->AddFolder(Path("folder"));

  files_.DeleteOneFile(Path("PLAIN.TXT"));
  files_.DeleteOneFile(Path("locked.txt"));
  files_.DeleteOneFile(Path("folder"));
  files_.DeleteOneFile(Path("missing.txt"));
  files_.DeleteOneFile("");

  EXPECT_FALSE(env_->Exists(Path("plain.txt")));
  EXPECT_TRUE(env_->Exists(Path("locked.txt")));
  EXPECT_TRUE(env_->Exists(Path("folder")));
}

// Read-only files deep inside the tree go too, while keep.txt beside the removed folder shows the
// parent survives.
TEST_F(FilesContract, DeleteTreeThroughShellTakesEverythingBelow) {
  env_->AddFolder(Path("app"));
  env_->AddFolder(Path("app\\cache"));
  env_->AddFolder(Path("app\\cache\\deep"));
  env_->WriteBytes(Path("app\\cache\\a.bin"), "a", /*readOnly=*/true);
  env_->WriteBytes(Path("app\\cache\\deep\\b.bin"), "b", /*readOnly=*/true);
  env_->WriteBytes(Path("app\\keep.txt"), "k");
  env_->WriteBytes(Path("single.txt"), "s");

  files_.DeleteTreeThroughShell(Path("app\\cache"));
  EXPECT_FALSE(env_->Exists(Path("app\\cache")));
  EXPECT_TRUE(env_->Exists(Path("app\\keep.txt")));

  files_.DeleteTreeThroughShell(Path("single.txt"));  // a file is deleted like a tree
  EXPECT_FALSE(env_->Exists(Path("single.txt")));

  // A missing target and an empty path must leave everything else in place.
  files_.DeleteTreeThroughShell(Path("missing"));
  files_.DeleteTreeThroughShell("");  // an empty list deletes nothing
  EXPECT_TRUE(env_->Exists(Path("app\\keep.txt")));
}

// A 0-byte file, a missing file, a file under a missing folder and a folder all count as empty or
// missing. IsExistingFile accepts files only, in any case of the name, read-only ones included.
TEST_F(FilesContract, IsEmptyOrMissingAndIsExistingFile) {
  env_->WriteBytes(Path("ten.bin"), "0123456789");
  env_->WriteBytes(Path("empty.bin"), "");
  env_->WriteBytes(Path("locked.bin"), "abc", /*readOnly=*/true);
  env_->AddFolder(Path("folder"));

  EXPECT_FALSE(files_.IsEmptyOrMissing(Path("ten.bin")));
  EXPECT_FALSE(files_.IsEmptyOrMissing(Path("locked.bin")));
  EXPECT_TRUE(files_.IsEmptyOrMissing(Path("empty.bin")));
  EXPECT_TRUE(files_.IsEmptyOrMissing(Path("missing.bin")));
  EXPECT_TRUE(files_.IsEmptyOrMissing(Path("no folder\\missing.bin")));
  EXPECT_TRUE(files_.IsEmptyOrMissing(Path("folder")));

  EXPECT_TRUE(files_.IsExistingFile(Path("TEN.bin")));
  EXPECT_TRUE(files_.IsExistingFile(Path("locked.bin")));
  EXPECT_FALSE(files_.IsExistingFile(Path("folder")));
  EXPECT_FALSE(files_.IsExistingFile(Path("missing.bin")));
  EXPECT_FALSE(files_.IsExistingFile(""));
}

// Whether a read-only target or ini file can be written depends on the user: Wine running as root
// writes them, Windows does not. The fakes refuse, as Windows does; no contract pins it down.
TEST_F(FilesContract, CopyOverReplacesTheTarget) {
  env_->WriteBytes(Path("from.bin"), "new content");
  env_->WriteBytes(Path("to.bin"), "old");

  // Overwrites an existing target or creates a new one. It fails when the source is missing, when
  // the target's folder is missing, and when source and target are the same file.
  EXPECT_TRUE(files_.CopyOver(Path("from.bin"), Path("to.bin")));
  EXPECT_TRUE(files_.CopyOver(Path("from.bin"), Path("fresh.bin")));
  EXPECT_FALSE(files_.CopyOver(Path("missing.bin"), Path("to2.bin")));
  EXPECT_FALSE(files_.CopyOver(Path("from.bin"), Path("no folder\\x.bin")));
  EXPECT_FALSE(files_.CopyOver(Path("from.bin"), Path("from.bin")));

  // A failed copy leaves no file, and no folder, behind.
  EXPECT_EQ(Bytes(Path("to.bin")), "new content");
  EXPECT_EQ(Bytes(Path("fresh.bin")), "new content");
  EXPECT_FALSE(env_->Exists(Path("to2.bin")));
  EXPECT_FALSE(env_->Exists(Path("no folder")));
}

// The offset counts back from the end. On the ten bytes 0 to 9, -2 lands on '8', so a two-byte
// read gives "89".
TEST_F(FilesContract, ReadingBackwardsFromTheEnd) {
  env_->WriteBytes(Path("data.bin"), "0123456789");
  auto file = files_.OpenForReading(Path("data.bin"));
  ASSERT_NE(file, nullptr);
  char buffer[16] = {};

  EXPECT_TRUE(file->SeekFromEnd(-2));
  ASSERT_EQ(file->Read(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");

  EXPECT_TRUE(file->SeekFromEnd(-4));
  // Because the failed seek keeps the position from -4, the next read still gives 6789.
  EXPECT_FALSE(file->SeekFromEnd(-11));  // before the start: fails, position kept
  ASSERT_EQ(file->Read(buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");

  // -10 is exactly the start; asking for 16 bytes returns only the 10 that exist.
  EXPECT_TRUE(file->SeekFromEnd(-10));
  ASSERT_EQ(file->Read(buffer, sizeof buffer), 10u);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);  // at the end

  EXPECT_TRUE(file->SeekFromEnd(5));  // past the end is allowed; nothing to read there
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);

  // Others may read the file while it is open.
  EXPECT_NE(files_.OpenForReading(Path("data.bin")), nullptr);
}

// A file opened for reading is held: nobody can replace or delete it, while the profile
// functions, which open for reading with read and write sharing, still read it.
TEST_F(FilesContract, AFileOpenForReadingIsHeld) {
  env_->WriteBytes(Path("held.ini"), "[s]\r\n0=held\r\n");
  env_->WriteBytes(Path("other.ini"), "[s]\r\n0=other\r\n");
  auto held = files_.OpenForReading(Path("held.ini"));
  ASSERT_NE(held, nullptr);

  // While the file is held, replacing and deleting both fail. The unchanged bytes show that
  // DeleteOneFile did nothing, and the profile read shows that other readers still get in.
  EXPECT_FALSE(files_.CopyOver(Path("other.ini"), Path("held.ini")));
  files_.DeleteOneFile(Path("held.ini"));
  EXPECT_EQ(env_->profile().ReadValue(Path("held.ini"), "s", "0"), "held");
  EXPECT_EQ(Bytes(Path("held.ini")), "[s]\r\n0=held\r\n");

  // Dropping the unique_ptr closes the file; only after that may it be replaced and deleted.
  held.reset();
  EXPECT_TRUE(files_.CopyOver(Path("other.ini"), Path("held.ini")));
  files_.DeleteOneFile(Path("held.ini"));
  EXPECT_FALSE(env_->Exists(Path("held.ini")));
}

// Unlike IsExistingFile, this also accepts folders.
TEST_F(FilesContract, IsExistingPathSeesFilesAndFolders) {
  env_->WriteBytes(Path("file.txt"), "x");
  env_->AddFolder(Path("folder"));
  EXPECT_TRUE(files_.IsExistingPath(Path("FILE.txt")));
  EXPECT_TRUE(files_.IsExistingPath(Path("folder")));
  EXPECT_FALSE(files_.IsExistingPath(Path("missing")));
}

// Anything but an existing file gives nullptr, the empty path included.
TEST_F(FilesContract, OpenForReadingNeedsAFile) {
  env_->AddFolder(Path("folder"));
  EXPECT_EQ(files_.OpenForReading(Path("missing.bin")), nullptr);
  EXPECT_EQ(files_.OpenForReading(Path("folder")), nullptr);
  EXPECT_EQ(files_.OpenForReading(""), nullptr);
}

}  // namespace
}  // namespace uninstall
