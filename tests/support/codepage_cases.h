#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tools/codepage.h"

namespace uninstall::builder::test {

// One table for both converters (iconv on Linux, the Win32 functions under Wine): each row is
// converted from UTF-8 and must give exactly these bytes, or be refused naming the character.
struct CodepageCase {
  int codepage;
  const char* utf8;
  const char* bytes;    // the expected bytes when `refused` is empty
  const char* refused;  // the character the message names, such as "U+0141"
};

// The refusals cover a letter of another script, the one-way mappings some converters keep (the
// yen sign to the backslash byte and the wave dash in 932) and a precomposed letter that 1258
// holds only decomposed.
inline const CodepageCase kCodepageCases[] = {
    {1250, "Zażółć gęślą jaźń €", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x80", ""},
    {1251, "Удаление Ёё", "\xD3\xE4\xE0\xEB\xE5\xED\xE8\xE5 \xA8\xB8", ""},
    {1252, "Café € Œuvre", "Caf\xE9 \x80 \x8Cuvre", ""},
    {1253, "Απεγκατάσταση", "\xC1\xF0\xE5\xE3\xEA\xE1\xF4\xDC\xF3\xF4\xE1\xF3\xE7", ""},
    {1254, "Kaldır ğş İ", "Kald\xFDr \xF0\xFE \xDD", ""},
    {1255, "הסרה ₪", "\xE4\xF1\xF8\xE4 \xA4", ""},
    {1256, "إزالة ک", "\xC5\xD2\xC7\xE1\xC9 \x98", ""},
    {1257, "Šalinimas ąčę",
     "\xD0"
     "alinimas \xE0\xE8\xE6",
     ""},
    {1258, "Viẹt ê đ ₫", "Vie\xF2t \xEA \xF0 \xFE", ""},
    {874, "ถอนการติดตั้ง", "\xB6\xCD\xB9\xA1\xD2\xC3\xB5\xD4\xB4\xB5\xD1\xE9\xA7", ""},
    {932, "C:\\アンインストール\\削除 ｱ",
     "C:\\\x83"
     "A\x83\x93\x83"
     "C\x83\x93\x83X\x83g\x81[\x83\x8B\\\x8D\xED\x8F\x9C \xB1",
     ""},
    {936, "卸载程序 €", "\xD0\xB6\xD4\xD8\xB3\xCC\xD0\xF2 \x80", ""},
    {949, "제거 프로그램", "\xC1\xA6\xB0\xC5 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5", ""},
    {950, "解除安裝 程式", "\xB8\xD1\xB0\xA3\xA6w\xB8\xCB \xB5{\xA6\xA1", ""},
    {1252, "Łódź", "", "U+0141"},
    {1250, "España", "", "U+00F1"},
    {1251, "Zażółć", "", "U+017C"},
    {874, "café", "", "U+00E9"},
    {1258, "Việt", "", "U+1EC7"},
    {932, "¥100", "", "U+00A5"},
    {932, "〜", "", "U+301C"},
    {1255, "ß", "", "U+00DF"},
    {949, "😀", "", "U+1F600"},
    {1252, "aĀ", "", "U+0100"},
};

inline void ExpectConvertedAsTheTableSays(const CodepageCase& c) {
  const Codepage codepage = static_cast<Codepage>(c.codepage);
  const std::string refused = c.refused;
  std::string bytes = "unchanged";
  std::string problem;
  const bool converted = FromUtf8(c.utf8, codepage, &bytes, &problem);
  if (refused.empty()) {
    ASSERT_TRUE(converted) << c.codepage << " " << c.utf8 << ": " << problem;
    EXPECT_EQ(bytes, c.bytes) << c.codepage << " " << c.utf8;
    EXPECT_EQ(ToUtf8(bytes, codepage), c.utf8) << c.codepage;
  } else {
    EXPECT_FALSE(converted) << c.codepage << " " << c.utf8;
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_NE(problem.find(refused), std::string::npos) << problem;
    EXPECT_NE(problem.find("code page " + std::to_string(c.codepage)), std::string::npos)
        << problem;
  }
}

}  // namespace uninstall::builder::test
