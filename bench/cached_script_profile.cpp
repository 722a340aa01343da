/*
 * Answers profile reads of one script file from a map filled once in the constructor. Reads of any
 * other file, and every deletion and section check, are passed through to the wrapped Profile. The
 * map is never updated afterwards, so ReadValue keeps returning what the file held at
 * construction, even after DeleteKey changes the file through the inner profile.
 */
#include "cached_script_profile.h"

#include "instruments.h"

#include <windows.h>

#include <cctype>

namespace uninstall {
namespace bench {
namespace {

std::string Lower(std::string text) {
  // The unsigned char cast keeps bytes above 127 from reaching tolower as negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Strips spaces, tabs and carriage returns at both ends, so CRLF lines lose their '\r'. An
// all-blank line becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

CachedScriptProfile::CachedScriptProfile(Profile& inner, const std::string& scriptPath)
    : inner_(inner), scriptPath_(Lower(scriptPath)) {
  // Enough of the system's rules for the benchmark's script: sections, key=value, trimmed,
  // names without case, the first of a repeated key wins.
  const std::string text = ReadWholeFile(scriptPath);
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line[0] == '[') {
      // The section name is the text between '[' and the first ']'. With no ']', find gives npos,
      // and npos - 1 makes substr take the rest of the line.
      section = Lower(Trimmed(line.substr(1, line.find(']') - 1)));
      continue;
    }
    const size_t equals = line.find('=');
    // Lines without '=' are skipped. Keys that appear before any section header are stored under
    // the empty section name.
    if (equals == std::string::npos) continue;
    // emplace leaves an existing entry untouched, which is how the first of a repeated key wins.
    values_.emplace(section + "\n" + Lower(Trimmed(line.substr(0, equals))),
                    Trimmed(line.substr(equals + 1)));
  }
}

std::string CachedScriptProfile::ReadValue(const std::string& file, const std::string& section,
                                           const std::string& key) {
  // The match is on the lowered path text only, so the same file spelled differently goes to the
  // inner profile.
  if (Lower(file) != scriptPath_) return inner_.ReadValue(file, section, key);
  const auto found = values_.find(Lower(section) + "\n" + Lower(key));
  return found == values_.end() ? std::string() : found->second;
}

}  // namespace bench
}  // namespace uninstall
