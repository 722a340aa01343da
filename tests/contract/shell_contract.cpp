/*
 * Contract tests that any Shell must pass, run against whatever MakeShellEnv supplies: the host
 * fake or the real shell on Windows. Each test asks its environment for helper programs, starts
 * them through the fixture's Execute, and checks the returned handle with WaitTimedOut and
 * CloseProcess. It then asks the environment whether the program really started. A handle comes
 * back only for the waitable mask; the no-wait mask, a missing file and an empty file all give 0.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "contract/shell_env.h"

namespace uninstall {
namespace {

// The two masks the run uses: SEE_MASK_FLAG_NO_UI, with SEE_MASK_NOCLOSEPROCESS and
// SEE_MASK_DOENVSUBST when it waits.
constexpr uint32_t kWaitable = 0x640;
constexpr uint32_t kNoWait = 0x400;
// The wait limit for a program expected to end; it is far longer than the AWhile program, which
// runs for a second or two.
constexpr uint32_t kEndsWithin = 30000;

class ShellContract : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each test gets its own scratch folder, removed
  // when env_ goes with the fixture.
  void SetUp() override { env_ = MakeShellEnv(); }
  Shell& shell() { return env_->shell(); }
  // Only mask, file and parameters vary between tests; the working directory is always the scratch
  // folder and show is always 1.
  ProcessHandle Execute(const std::string& file, const std::string& parameters, uint32_t mask) {
    ExecuteRequest request;
    request.mask = mask;
    request.file = file;
    request.parameters = parameters;
    request.directory = env_->Scratch();
    request.show = 1;
    return shell().Execute(request);
  }
  ProcessHandle Execute(const ShellEnv::Program& program, uint32_t mask) {
    return Execute(program.file, program.parameters, mask);
  }

  std::unique_ptr<ShellEnv> env_;
};

// The exit code plays no part: a program that fails is waited for like one that succeeds.
TEST_F(ShellContract, AWaitableStartGivesAHandleThatWaitsForTheEnd) {
  // Both runs take the same steps, so a failure exit code that made Execute return 0 or made the
  // wait report a timeout would show on the AndFails pass.
  for (ShellEnv::Runs runs : {ShellEnv::Runs::Briefly, ShellEnv::Runs::AndFails}) {
    const bool fails = runs == ShellEnv::Runs::AndFails;
    const ShellEnv::Program program = env_->AddProgram(fails ? "fails" : "succeeds", runs);
    const ProcessHandle process = Execute(program, kWaitable);
    ASSERT_NE(process, 0u);
    EXPECT_FALSE(shell().WaitTimedOut(process, kEndsWithin));
    EXPECT_FALSE(shell().WaitTimedOut(process, 0)) << "an ended process stays ended";
    shell().CloseProcess(process);
    EXPECT_TRUE(env_->Started(program));
  }
}

TEST_F(ShellContract, AWaitTimesOutWhileTheProgramRuns) {
  const ShellEnv::Program program = env_->AddProgram("runs", ShellEnv::Runs::AWhile);
  const ProcessHandle process = Execute(program, kWaitable);
  ASSERT_NE(process, 0u);
  // A zero timeout only polls; right after the start, the AWhile program must still be running.
  EXPECT_TRUE(shell().WaitTimedOut(process, 0));
  // The same handle then waits to the end, so a wait that timed out must leave the handle usable.
  EXPECT_FALSE(shell().WaitTimedOut(process, kEndsWithin));
  shell().CloseProcess(process);
}

TEST_F(ShellContract, WithoutWaitingTheProgramStartsButGivesNoHandle) {
  const ShellEnv::Program program = env_->AddProgram("started", ShellEnv::Runs::Briefly);
  EXPECT_EQ(Execute(program, kNoWait), 0u);
  EXPECT_TRUE(env_->Started(program));
  // No handle: the wait fails at once rather than timing out.
  EXPECT_FALSE(shell().WaitTimedOut(0, 50));
  // CloseProcess must accept the 0 that a no-wait Execute returns.
  shell().CloseProcess(0);
}

TEST_F(ShellContract, TheFileIsFoundWithoutCase) {
  ShellEnv::Program program = env_->AddProgram("cased", ShellEnv::Runs::Briefly);
  // Upper-cases the ASCII letters of the whole path, folders included, so the lookup must ignore
  // case throughout, not just in the name.
  for (char& c : program.file) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const ProcessHandle process = Execute(program, kWaitable);
  ASSERT_NE(process, 0u);
  EXPECT_FALSE(shell().WaitTimedOut(process, kEndsWithin));
  shell().CloseProcess(process);
}

// A dialog about the missing file would hold the call until someone answered it.
TEST_F(ShellContract, AMissingProgramGivesNoHandleAndNoDialog) {
  for (uint32_t mask : {kWaitable, kNoWait}) {
    // Timed for each mask: an error dialog would keep Execute from returning within five seconds.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Execute(env_->MissingProgram(), "", mask), 0u) << mask;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  // An empty file name must also give 0 rather than start anything.
  EXPECT_EQ(Execute("", "", kWaitable), 0u);
}

TEST_F(ShellContract, OpenAndStartCommandStartTheProgram) {
  const ShellEnv::Program opened = env_->AddProgram("opened", ShellEnv::Runs::Briefly);
  const ShellEnv::Program defaultVerb = env_->AddProgram("default", ShellEnv::Runs::Briefly);
  const ShellEnv::Program command = env_->AddProgram("command", ShellEnv::Runs::Briefly);
  // Open is tried with an explicit verb and an empty directory, then with the default verb and the
  // scratch folder; nothing these calls return is checked, so Started is the only evidence.
  shell().Open("open", opened.file, opened.parameters, "", 1);
  shell().Open("", defaultVerb.file, defaultVerb.parameters, env_->Scratch(), 0);
  // The file is quoted so that a path with spaces stays one word, and the parameters follow after
  // a space.
  shell().StartCommand("\"" + command.file + "\" " + command.parameters, 0);
  EXPECT_TRUE(env_->Started(opened));
  EXPECT_TRUE(env_->Started(defaultVerb));
  EXPECT_TRUE(env_->Started(command));
}

}  // namespace
}  // namespace uninstall
