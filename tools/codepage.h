#pragma once
#include <string>

namespace uninstall::builder {

// The uninstaller reads and shows ANSI bytes; manifests and JSON output are UTF-8. Windows-1252
// covers the Western languages; Utf8 keeps the bytes as they are, for authors who already
// hold text in the target code page or who only use ASCII.
enum class Codepage { Windows1252, Utf8 };

// "1252" or "utf-8" (also "utf8"); false for anything else.
bool ParseCodepage(const std::string& name, Codepage* codepage);

// UTF-8 to the code page. False, with the offending character in `problem`, when the text is not
// valid UTF-8 or holds a character the code page lacks.
bool FromUtf8(const std::string& utf8, Codepage codepage, std::string* bytes, std::string* problem);

// The code page's bytes as UTF-8. With Utf8, bytes that are not valid UTF-8 become U+FFFD.
std::string ToUtf8(const std::string& bytes, Codepage codepage);

}  // namespace uninstall::builder
