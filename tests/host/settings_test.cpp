/*
 * Checks how settings text becomes numbers and on/off switches.
 */
#include "script/settings.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

TEST(Settings, TextAsIntFollowsTheConversionRule) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"12abc", 12},
      {"-5", -5},
      {"+7", 7},
      {" 7", 0},
      {"+-3", 0},
      {"-", 0},
      {"0x1F", 0},
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},
      {"01", 1},
  };
  // Reads an optional sign, then decimal digits up to the first other character, and wraps at 32
  // bits, so 4294967297 gives 1 and 0x1F reads only its 0.
  for (const auto& c : cases) EXPECT_EQ(TextAsInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Settings, OnlyTheTextZeroIsOff) {
  SettingsTable table;
  const struct {
    const char* text;
    bool on;
  } cases[] = {{"0", false}, {"", true},      {"00", true}, {"1", true},
               {"no", true}, {"false", true}, {" 0", true}};
  for (const auto& c : cases) {
    table.Set(HasBitmap, c.text);
    // Only the exact text 0 is off; empty, 00 and words all count as on.
    EXPECT_EQ(table.SettingIsOn(HasBitmap), c.on) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace uninstall
