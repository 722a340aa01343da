#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace uninstall {

// The system's profile rules over the text of an ini file, for use off Windows: the first
// matching section and key win, names are compared without regard to case, blanks around names
// and values are removed, and one pair of enclosing quotes is removed from a value.

// The mark that may open a UTF-8 file; the system keeps it when it writes the file anew.
inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// text[begin, end) without the blanks the system trims from lines, names and values.
std::string IniTrimmed(const std::string& text, size_t begin, size_t end);
// Whether a trimmed line is a section header: from '[' to the last ']' of the line, anything
// after that ']' dropped. `name` gets what lies between, trimmed.
bool IniHeaderName(const std::string& line, std::string* name);

// The value as GetPrivateProfileStringA gives it into a buffer of `bufferSize` bytes with the
// empty text as default: cut to bufferSize - 1 characters; "" when the section or key is missing.
std::string IniReadValue(const std::string& text, const std::string& section,
                         const std::string& key, size_t bufferSize = 4096);
// The lines of a section as GetPrivateProfileSectionA gives them (buffer of `bufferSize`).
std::vector<std::string> IniSectionLines(const std::string& text, const std::string& section,
                                         size_t bufferSize = 32767);
// The text after WritePrivateProfileStringA(section, key, NULL).
std::string IniDeleteKey(const std::string& text, const std::string& section,
                         const std::string& key);
// The text after WritePrivateProfileStringA(section, NULL, NULL).
std::string IniDeleteSection(const std::string& text, const std::string& section);

}  // namespace uninstall
