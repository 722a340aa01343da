/*
 * Checks that Win32System names this test program, win_tests.exe, as its module and gives the temp
 * path ending in a backslash.
 */
#include "platform/win32/system_win32.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

TEST(Win32System, ModuleFileNameIsThisProgram) {
  Win32System system;
  const std::string name = system.ModuleFileName();
  ASSERT_GE(name.size(), 13u);
  EXPECT_EQ(name.substr(name.size() - 13), "win_tests.exe");
  EXPECT_EQ(system.TempPathAsGiven().back(), '\\');
}

}  // namespace
}  // namespace uninstall
