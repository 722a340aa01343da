/*
 * Splits INI-style script text into sections at header lines, trimming every line and dropping
 * blank ones. Each section is then rebuilt as a small text of its own and handed to
 * IniSectionLines and IniReadValue, so its lines and values are read the same way the whole file
 * would be. Values are kept per lower-cased section and key. A section name seen again is marked
 * repeated, adds no values, and is skipped by Find, so lookups always see the first section of a
 * name. IndexedProfile answers profile reads from this index and ignores the file-name argument.
 */
#include "tools/script_index.h"

#include "script/ini_text.h"

namespace uninstall::builder {
namespace {

// The reader's blanks, which it trims from every line.
bool IsBlank(char c) { return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' '; }

std::string Trimmed(const std::string& text, size_t begin, size_t end) {
  while (begin < end && IsBlank(text[begin])) begin++;
  while (end > begin && IsBlank(text[end - 1])) end--;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A header line runs from '[' to the last ']' of the line, as the reader takes it.
bool HeaderName(const std::string& line, std::string* name) {
  const size_t close = line.rfind(']');
  if (line.empty() || line[0] != '[' || close == std::string::npos || close == 0) return false;
  *name = Trimmed(line, 1, close);
  return true;
}

}  // namespace

ScriptIndex::ScriptIndex(const std::string& text) {
  // Skips a UTF-8 byte order mark, so the first header still starts with '['.
  size_t position = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  bool inSection = false;
  std::string name;
  std::string body;
  while (position < text.size()) {
    // A line ends at either CR or LF, so a CRLF pair leaves an empty line between them, which is
    // trimmed to nothing and dropped.
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text, position, end);
    position = end + 1;
    std::string header;
    if (HeaderName(line, &header)) {
      // A new header closes the section before it, so that section's body is complete when it is
      // indexed.
      if (inSection) AddSection(name, body);
      inSection = true;
      name = header;
      body.clear();
    } else if (inSection && !line.empty()) {
      body += line + "\r\n";
    }
  }
  // The last section has no header after it to close it, so it is added here.
  if (inSection) AddSection(name, body);
}

void ScriptIndex::AddSection(const std::string& name, const std::string& body) {
  // The section alone, rebuilt, reads as it does inside the whole file.
  const std::string text = "[" + name + "]\r\n" + body;
  Section section;
  section.name = name;
  section.lines = IniSectionLines(text, name, text.size() + 16);
  const std::string key = Lower(name);
  // Section names are compared without case: "[Files]" followed by "[files]" marks the second one
  // repeated.
  section.repeated = values_.count(key) > 0;
  if (!section.repeated) {
    std::map<std::string, std::string>& values = values_[key];
    for (const std::string& line : section.lines) {
      // The key is everything before the first '='; a line without '=' uses the whole line as its
      // key.
      const std::string keyName = line.substr(0, line.find('='));
      // Within a section, the first line with a given key (compared without case) supplies the
      // value.
      if (values.count(Lower(keyName))) continue;
      // Each value is read from a one-line rebuilt section, so IniReadValue parses it exactly as
      // it would in the file.
      values[Lower(keyName)] = IniReadValue("[" + name + "]\r\n" + line + "\r\n", name, keyName);
    }
  }
  sections_.push_back(std::move(section));
}

const ScriptIndex::Section* ScriptIndex::Find(const std::string& name) const {
  for (const Section& section : sections_) {
    // Repeated sections are skipped, so the first section of a name is returned.
    if (!section.repeated && Lower(section.name) == Lower(name)) return &section;
  }
  return nullptr;
}

std::string ScriptIndex::Value(const std::string& section, const std::string& key) const {
  const auto found = values_.find(Lower(section));
  // A missing section and a missing key both give "", just like an empty value.
  if (found == values_.end()) return std::string();
  const auto value = found->second.find(Lower(key));
  return value == found->second.end() ? std::string() : value->second;
}

std::vector<std::string> ScriptIndex::KeyNames(const Section& section) {
  std::vector<std::string> names;
  // Uses the same key split as AddSection but keeps duplicates and the original case.
  for (const std::string& line : section.lines) names.push_back(line.substr(0, line.find('=')));
  return names;
}

// The file name is ignored, because the index already holds a single script.
std::string IndexedProfile::ReadValue(const std::string&, const std::string& section,
                                      const std::string& key) {
  return index_.Value(section, key);
}

std::vector<std::string> IndexedProfile::SectionLines(const std::string&,
                                                      const std::string& section) {
  const ScriptIndex::Section* found = index_.Find(section);
  return found ? found->lines : std::vector<std::string>();
}

}  // namespace uninstall::builder
