#include "text/decimal.h"

#include <gtest/gtest.h>

#include "script/settings.h"

namespace uninstall {
namespace {

// Keys and section numbers are written as the library writes them and read back unchanged.
TEST(DecimalText, WritesPlainDecimalThatReadsBack) {
  for (int32_t number : {0, 1, 9, 10, 51, 100, 1000000007, INT32_MAX, -1, -10, INT32_MIN}) {
    EXPECT_EQ(DecimalText(number), std::to_string(number));
    EXPECT_EQ(TextAsInt(DecimalText(number)), number);
  }
}

}  // namespace
}  // namespace uninstall
