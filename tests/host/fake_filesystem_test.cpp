/*
 * Tests of the fake file system's own path rules: names compare without case and forward and back
 * slashes count alike. Relative names resolve against currentFolder, and a single-file delete
 * spares read-only files while the shell tree delete removes them.
 */
#include "platform/fake/fake_filesystem.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

TEST(FakeFileSystem, PathsAreCaseInsensitiveAndSlashesAlike) {
  FakeFileSystem fs;
  fs.AddFile("C:\\App\\Data\\x.txt", "abc");
  EXPECT_TRUE(fs.IsExistingFile("c:/app/DATA/X.TXT"));
  EXPECT_TRUE(fs.IsFolder("C:\\App\\Data\\"));
  EXPECT_FALSE(fs.RemoveEmptyFolder("C:\\App\\Data"));  // not empty
  fs.DeleteOneFile("C:\\APP\\data\\x.txt");
  EXPECT_TRUE(fs.RemoveEmptyFolder("C:/App/Data/"));
  EXPECT_FALSE(fs.RemoveEmptyFolder("C:\\App\\Data"));  // gone
  EXPECT_TRUE(fs.RemoveEmptyFolder("C:\\App"));
  // A bare drive and an empty path are never removed as folders.
  EXPECT_FALSE(fs.RemoveEmptyFolder("C:"));
  EXPECT_FALSE(fs.RemoveEmptyFolder(""));
  EXPECT_TRUE(fs.Listing().empty());
}

TEST(FakeFileSystem, RelativePathsResolveAgainstTheCurrentFolder) {
  FakeFileSystem fs;
  fs.AddFolder(fs.currentFolder);
  // Written as a bare name, the file lands in the current folder and is found there in any case.
  fs.AddFile("x.txt", "1");
  EXPECT_TRUE(fs.IsExistingFile(fs.currentFolder + "\\X.txt"));
  EXPECT_FALSE(fs.RemoveEmptyFolder("C:"));  // the current folder itself is in use
  EXPECT_FALSE(fs.IsEmptyOrMissing("x.txt"));
}

TEST(FakeFileSystem, TreeDeletionTakesReadOnlyFilesButSingleDeletionDoesNot) {
  FakeFileSystem fs;
  fs.AddFile("C:\\App\\Cache\\a\\b.bin", "x", /*readOnly=*/true);
  fs.AddFile("C:\\App2\\keep.txt");
  fs.DeleteOneFile("C:\\App\\Cache\\a\\b.bin");
  EXPECT_TRUE(fs.Exists("C:\\App\\Cache\\a\\b.bin"));
  // The tree delete takes the read-only file and its subfolders, but neither the parent C:\App nor
  // the sibling C:\App2.
  fs.DeleteTreeThroughShell("C:\\App\\Cache");
  EXPECT_FALSE(fs.Exists("C:\\App\\Cache"));
  EXPECT_TRUE(fs.Exists("C:\\App"));
  EXPECT_TRUE(fs.Exists("C:\\App2\\keep.txt"));
}

}  // namespace
}  // namespace uninstall
