/*
 * Parses setting texts as integers and loads the 52 texts of section "s" in key order.
 */
#include "script/settings.h"

#include "script/script_reader.h"
#include "text/decimal.h"

namespace uninstall {

int32_t TextAsInt(const std::string& text) {
  size_t at = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    at = 1;
  }
  uint32_t value = 0;  // unsigned, so overflow wraps without undefined behaviour
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10u + static_cast<uint32_t>(text[at] - '0');
  }
  // Negation wraps too: "-5" gives 0xFFFFFFFB, which casts to -5; "4294967297" wraps to 1.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

void SettingsTable::Load(ScriptReader& reader) {
  reader.SelectSection("s");
  // A missing key stores an empty text, which SettingIsOn counts as on.
  for (int i = 0; i < kSettingCount; ++i) entries_[i] = reader.Text(DecimalText(i));
}

}  // namespace uninstall
