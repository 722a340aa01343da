/*
 * Checks the Libraries loader against a LibrariesEnv that makes test libraries of each Kind and
 * counts how often their DllUnregisterServer ran. Tests load by path and call or free through
 * Libraries. They then ask the environment, not the loader, whether the library is still loaded
 * and how many calls were made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "contract/libraries_env.h"

namespace uninstall {
namespace {

using Kind = LibrariesEnv::Kind;

class LibrariesContract : public ::testing::Test {
 protected:
  // A new environment per test gives each test its own scratch folder and libraries.
  void SetUp() override { env_ = MakeLibrariesEnv(); }
  Libraries& libraries() { return env_->libraries(); }

  std::unique_ptr<LibrariesEnv> env_;
};

// Each CallUnregisterServer runs the export once more, so the count goes 1 then 2. One Free after
// one Load unloads the library.
TEST_F(LibrariesContract, TheExportRunsOncePerCallAndFreeUnloads) {
  const std::string path = env_->AddLibrary("marker.dll", Kind::WithExport);
  const LibraryHandle library = libraries().Load(path);
  ASSERT_NE(library, 0u);
  EXPECT_TRUE(env_->IsLoaded(path));
  libraries().CallUnregisterServer(library);
  EXPECT_EQ(env_->UnregisterCalls(path), 1);
  libraries().CallUnregisterServer(library);
  EXPECT_EQ(env_->UnregisterCalls(path), 2);
  libraries().Free(library);
  EXPECT_FALSE(env_->IsLoaded(path));
}

// Loads are counted: after two Loads the first Free keeps the library in the process, and only the
// second unloads it.
TEST_F(LibrariesContract, EachLoadNeedsAFreeOfItsOwn) {
  const std::string path = env_->AddLibrary("twice.dll", Kind::WithExport);
  const LibraryHandle first = libraries().Load(path);
  const LibraryHandle second = libraries().Load(path);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  libraries().Free(first);
  EXPECT_TRUE(env_->IsLoaded(path));
  libraries().Free(second);
  EXPECT_FALSE(env_->IsLoaded(path));
}

TEST_F(LibrariesContract, WithoutTheExportNothingRuns) {
  const std::string path = env_->AddLibrary("register_only.dll", Kind::WithoutExport);
  const LibraryHandle library = libraries().Load(path);
  ASSERT_NE(library, 0u);
  libraries().CallUnregisterServer(library);
  libraries().Free(library);
  EXPECT_EQ(env_->UnregisterCalls(path), 0);
  EXPECT_FALSE(env_->IsLoaded(path));
}

// Forward slashes and ASCII upper case are two other spellings of one path. Each loads the same
// library, so its export is counted once per spelling, 2 in all.
TEST_F(LibrariesContract, SlashesAndAnyCaseNameTheSameLibrary) {
  const std::string path = env_->AddLibrary("spelled.dll", Kind::WithExport);
  std::string slashes = path;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  std::string upper = path;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string& spelling : {slashes, upper}) {
    const LibraryHandle library = libraries().Load(spelling);
    ASSERT_NE(library, 0u) << spelling;
    libraries().CallUnregisterServer(library);
    libraries().Free(library);
  }
  EXPECT_EQ(env_->UnregisterCalls(path), 2);
}

// A failing attach, a text file, a missing file, a folder, an empty path and a bare name that is
// not found all give 0, and the refused library's export never runs.
TEST_F(LibrariesContract, WhatIsNoLoadableLibraryGivesNoHandle) {
  const std::string refuses = env_->AddLibrary("refuse.dll", Kind::RefusesToLoad);
  const std::string text = env_->AddLibrary("text.dll", Kind::NotALibrary);
  for (const std::string& path :
       {refuses, text, env_->Scratch() + "\\Lib\\missing.dll", env_->Scratch() + "\\Lib",
        std::string(), std::string("no_such_library.dll")}) {
    EXPECT_EQ(libraries().Load(path), 0u) << path;
  }
  EXPECT_EQ(env_->UnregisterCalls(refuses), 0);
  // The handle 0 stands for "no library": both calls do nothing.
  libraries().CallUnregisterServer(0);
  libraries().Free(0);
}

}  // namespace
}  // namespace uninstall
