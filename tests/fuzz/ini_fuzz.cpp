// Random ini text through every ini rule. The input is three parts split at the first two 0xFF
// bytes: the section name, the key name, and the file text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/ini_text.h"

namespace {

using uninstall::IniDeleteKey;
using uninstall::IniDeleteSection;
using uninstall::IniReadValue;
using uninstall::IniSectionLines;

// A failed condition aborts the process, which the fuzzing engine reports as a crash together with
// the input that caused it.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Returns the bytes from *position up to the next 0xFF and moves *position past that byte. With no
// 0xFF left it returns the rest and moves to the end, so any later part comes out empty. Example:
// "ab\xFFc" read from 0 gives "ab" and leaves position at 3.
std::string Part(const std::string& input, size_t* position) {
  const size_t end = input.find('\xFF', *position);
  if (end == std::string::npos) {
    std::string rest = input.substr(*position);
    *position = input.size();
    return rest;
  }
  std::string part = input.substr(*position, end - *position);
  *position = end + 1;
  return part;
}

// True for a name holding NUL, tab through carriage return, 0x1A or a space. Bytes above 127 are
// negative as plain char here and never match.
bool HasBlankOrNul(const std::string& name) {
  for (char c : name) {
    if (c == '\0' || (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' ') return true;
  }
  return false;
}

// Folds only ASCII A to Z, so bytes above 127 must match exactly when key names are compared.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A read value must leave room for a terminating NUL, and sizes 0 and 1 both allow only an empty
// value; with size 7 it may hold at most 6 bytes.
void CheckReads(const std::string& text, const std::string& section, const std::string& key) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{4096}}) {
    const std::string value = IniReadValue(text, section, key, size);
    Check(value.size() + 1 <= (size == 0 ? 1 : size));
    Check(value.find('\0') == std::string::npos);
  }
  for (size_t size : {size_t{3}, size_t{16}, size_t{32767}}) {
    size_t bytes = 0;
    // Each listed line is counted with one terminator, and the total must stay within size - 1.
    // With size 3 that allows a single line of one byte.
    for (const std::string& line : IniSectionLines(text, section, size)) {
      // Listed lines are never empty, hold no NUL and never start with ';'.
      Check(!line.empty() && line.find('\0') == std::string::npos && line[0] != ';');
      bytes += line.size() + 1;
    }
    Check(bytes <= size - 1);
  }
}

// Deleting a key again and again ends (every round takes one entry, and a rewrite never adds one)
// and leaves no entry of that name to read.
void CheckKeyDeletion(std::string text, const std::string& section, const std::string& key) {
  // Each changing round takes at least one byte out of the text, so more than text.size() + 1
  // rounds would mean a deletion that never settles.
  const size_t limit = text.size() + 1;
  for (size_t rounds = 0;; rounds++) {
    Check(rounds <= limit);
    const std::string next = IniDeleteKey(text, section, key);
    // The loop stops at the first round whose result equals its input.
    if (next == text) break;
    text = next;
  }
  // For names with blanks or NUL only the ending of the loop is checked, not the read-back.
  if (HasBlankOrNul(section) || HasBlankOrNul(key)) return;
  Check(IniReadValue(text, section, key).empty());
  // The key part of each remaining line is the text before '=', or the whole line when it has
  // none. It must differ from the deleted key when ASCII case is ignored.
  for (const std::string& line : IniSectionLines(text, section)) {
    Check(Lower(line.substr(0, line.find('='))) != Lower(key));
  }
}

void CheckSectionDeletion(std::string text, const std::string& section) {
  const size_t limit = text.size() + 1;
  for (size_t rounds = 0;; rounds++) {
    Check(rounds <= limit);
    const std::string next = IniDeleteSection(text, section);
    if (next == text) break;
    text = next;
  }
  // Unlike key deletion, this check holds for any section name, blanks and NUL included.
  Check(IniSectionLines(text, section).empty());
}

}  // namespace

// Reads run first. Each deletion check then gets its own copy of the original text, so neither
// sees the other's edits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t position = 0;
  const std::string section = Part(input, &position);
  const std::string key = Part(input, &position);
  // With fewer than two 0xFF bytes, position is already at the end and the ini text is empty.
  const std::string text = input.substr(position);
  CheckReads(text, section, key);
  CheckKeyDeletion(text, section, key);
  CheckSectionDeletion(text, section);
  return 0;
}
