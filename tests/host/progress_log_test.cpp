#include "engine/progress_log.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_system.h"
#include "platform/fake/fake_window.h"

namespace uninstall {
namespace {

using Calls = std::vector<std::string>;

constexpr RunControls kControls = {1, 2, 3};

struct PauseCase {
  bool setRange;
  int32_t maximum;
  bool pauses;
};

TEST(ProgressLog, AppendsBetweenPumpsAndPausesOnlyBelow96) {
  const PauseCase cases[] = {
      {true, 95, true},    {true, 96, false}, {true, 0, true}, {true, -1, true},
      {true, 1000, false}, {false, 0, false},  // before the run sets the range the bar's maximum is
                                               // 100
  };
  for (const auto& c : cases) {
    Trace trace;
    FakeWindow window(&trace);
    FakeSystem system(&trace);
    if (c.setRange) window.SetProgressRange(kControls.progressBar, c.maximum);
    trace.Clear();
    AddLogLine(window, kControls, system, "Deleted file C:\\App\\x.txt");
    Calls expected = {"pump", "append Deleted file C:\\App\\x.txt", "pagedown", "pump"};
    // Held painting could not catch up during the pause: the line is shown before it.
    if (c.pauses) expected.insert(expected.end(), {"shown 1 0", "pause 4", "pump"});
    EXPECT_EQ(trace.calls, expected) << "maximum " << c.maximum << " set " << c.setRange;
  }
}

TEST(ProgressLog, EmptyTextIsAnEmptyLine) {
  FakeWindow window;
  FakeSystem system;
  AddLogLine(window, kControls, system, "");
  AddLogLine(window, kControls, system, "second");
  EXPECT_EQ(window.log, (Calls{"", "second"}));
  EXPECT_EQ(window.pageDowns, 2);
}

// A close request confirmed in the first pump ends the program before the line is appended.
TEST(ProgressLog, ConfirmedCancelInTheFirstPumpEndsBeforeTheAppend) {
  FakeWindow window;
  FakeSystem system;
  window.onCloseRequest = [&] { system.EndProgram(); };
  window.PostCloseRequest();
  EXPECT_THROW(AddLogLine(window, kControls, system, "line"), ProgramEnded);
  EXPECT_TRUE(window.log.empty());
}

}  // namespace
}  // namespace uninstall
