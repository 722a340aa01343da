/*
 * Shared helpers for the builder's host tests. RunTool calls RunBuilder in process and captures
 * its output streams. ReadBytes and WriteBytes move raw bytes, and BuilderFolder gives each test
 * its own temporary folder. SchemaVerdicts runs a Python validator script over manifest files,
 * checking them against the schema the tool prints. Tests derive from BuilderFolder and name their
 * files through Path, so TearDown removes everything they wrote.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/commands.h"

namespace uninstall::builder {

// What one run of the tool gave.
struct ToolResult {
  // Stays -1 only if the tool was never run.
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolResult RunTool(std::initializer_list<std::string> arguments) {
  std::vector<std::string> words = {"uninstall-builder"};
  words.insert(words.end(), arguments);
  // The pointers refer into words, which outlives the RunBuilder call below.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::ostringstream out;
  std::ostringstream err;
  ToolResult result;
  result.status = RunBuilder(static_cast<int>(argv.size()), argv.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Binary mode keeps CR LF pairs as written, which the registry and ini tests depend on.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
  // disk before the next line reads them.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder per test, removed afterwards.
class BuilderFolder : public ::testing::Test {
 protected:
  // Two runs of the same test can share the temporary directory, so the folder name ends with a
  // random number. Any folder left with the same name is cleared first.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Other test runs may share the temporary folder: a name of this run's own.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("builder-") + test->test_suite_name() + "-" + test->name() + "-" +
               std::to_string(std::random_device()()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Returns a string rather than a path, so that the result can go straight into argument lists.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// TEST_DATA_DIR must be defined by the build. Without it this header does not compile.
inline std::string DataFile(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/" + name;
}

// The schema's verdict on each manifest file, by Debian's python3-jsonschema: "valid" or
// "invalid: <reason>". The schema is the one `schema` prints, written into `folder`.
inline std::vector<std::string> SchemaVerdicts(const std::filesystem::path& folder,
                                               const std::vector<std::string>& manifests) {
  // The schema is written fresh on each call, so it is always the one the current tool prints, and
  // a failure to print it fails the test.
  const std::string schema = (folder / "manifest.schema.json").string();
  EXPECT_EQ(RunTool({"schema", "-o", schema}).status, kExitOk);
  // One interpreter run checks all manifests, so each verdict line has to be matched to its file
  // by position.
  std::string command = "python3 " + std::string(TEST_DATA_DIR) +
                        "/../support/validate_manifests.py '" + schema + "'";
  for (const std::string& manifest : manifests) command += " '" + manifest + "'";
  std::vector<std::string> verdicts;
  FILE* pipe = popen(command.c_str(), "r");
  // Returns an empty list if the process cannot be started.
  if (!pipe) return verdicts;
  char line[4096];
  // The script prints one verdict per line. The trailing newline is dropped so that callers can
  // compare with "valid".
  while (fgets(line, sizeof line, pipe)) {
    verdicts.emplace_back(line);
    if (verdicts.back().back() == '\n') verdicts.back().pop_back();
  }
  // Invalid manifests are reported through the verdict lines, not through the exit status, so the
  // script must exit with 0 either way.
  EXPECT_EQ(pclose(pipe), 0) << command;
  EXPECT_EQ(verdicts.size(), manifests.size()) << command;
  return verdicts;
}

}  // namespace uninstall::builder
