#pragma once
#include <cstdint>
#include <string>

namespace uninstall::builder {

// The uninstaller reads and shows ANSI bytes; manifests and JSON output are UTF-8. A script is
// written in one Windows ANSI code page, and its texts show right only on systems whose ANSI code
// page is that one. Utf8 keeps the bytes as they are, for authors who already hold text in the
// target code page or who only use ASCII. The values are the system's code page numbers.
enum class Codepage : int {
  Thai = 874,
  Japanese = 932,
  SimplifiedChinese = 936,
  Korean = 949,
  TraditionalChinese = 950,
  CentralEuropean = 1250,
  Cyrillic = 1251,
  Windows1252 = 1252,
  Greek = 1253,
  Turkish = 1254,
  Hebrew = 1255,
  Arabic = 1256,
  Baltic = 1257,
  Vietnamese = 1258,
  Utf8 = 65001,
};

// "1250", "cp1250" or "windows-1250" for every code page above; "utf-8" (also "utf8").
bool ParseCodepage(const std::string& name, Codepage* codepage);
// The names ParseCodepage takes, for help texts and messages: "874, 932, ..., 1258 or utf-8".
std::string CodepageChoices();
// What a command says when ParseCodepage does not take `name`.
std::string UnknownCodepage(const std::string& name);

// UTF-8 to the code page. False, with the offending character in `problem`, when the text is not
// valid UTF-8 or holds a character the code page has no exact byte sequence for: nothing is ever
// replaced by "?" or by a similar-looking character.
bool FromUtf8(const std::string& utf8, Codepage codepage, std::string* bytes, std::string* problem);

// The code page's bytes as UTF-8. Bytes that are not valid there become U+FFFD.
std::string ToUtf8(const std::string& bytes, Codepage codepage);

// One character as UTF-8.
void AppendUtf8(uint32_t code, std::string* out);
std::string Utf8Of(uint32_t code);

// "\"ł\" (U+0142)": how messages show a character.
std::string DescribeCharacter(uint32_t code);

}  // namespace uninstall::builder
