/*
 * Splits the script text into sections once, so that lookups answer the way reads of the whole
 * file would. A leading UTF-8 mark is skipped, lines are trimmed, blank lines are dropped, and
 * each header starts a new section. For each name, compared case-insensitively, the first
 * occurrence supplies the values and the line list. Later repeats are kept, flagged as repeated.
 * IndexedProfile serves the run's profile reads from this index.
 */
#include "tools/plan/script_index.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/ini_text.h"

namespace uninstall::builder {
ScriptIndex::ScriptIndex(const std::string& text) {
  size_t position = text.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
  // Lines before the first header belong to a section without a name.
  std::string name;
  bool named = false;
  std::vector<std::string> body;
  while (position < text.size()) {
    // CR and LF both end a line, so a CRLF pair leaves an empty line between them, which is then
    // dropped.
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) end = text.size();
    const std::string line = IniTrimmed(text, position, end);
    position = end + 1;
    std::string header;
    if (IniHeaderName(line, &header)) {
      // Closes the section collected so far; on the first header this is the nameless part, with
      // named false.
      AddSection(name, body, named);
      named = true;
      name = header;
      body.clear();
    } else if (!line.empty()) {
      body.push_back(line);
    }
  }
  AddSection(name, body, named);
}

// Values come only from a name's first occurrence, and within it the first key wins. Each value
// goes through IniReadValue on a one-line text, so it reads as the ini reader would read it. The
// nameless part stores its values under "" and gets no entry in sections_.
void ScriptIndex::AddSection(const std::string& name, const std::vector<std::string>& body,
                             bool listed) {
  const std::string key = LowerAscii(name);
  const bool repeated = values_.count(key) > 0;
  if (!repeated) {
    // Each line alone under its header reads as it does inside the whole file.
    std::map<std::string, std::string>& values = values_[key];
    for (const std::string& line : body) {
      // The key is the trimmed text before the first '='; a line without '=' is all key.
      const std::string keyName = IniTrimmed(line, 0, std::min(line.find('='), line.size()));
      if (values.count(LowerAscii(keyName))) continue;
      const std::string header = listed ? "[" + name + "]\r\n" : "";
      values[LowerAscii(keyName)] = IniReadValue(header + line + "\r\n", name, keyName);
    }
  }
  if (!listed) return;
  Section section;
  section.name = name;
  std::string text = "[" + name + "]\r\n";
  for (const std::string& line : body) text += line + "\r\n";
  section.lines = IniSectionLines(text, name, text.size() + 16);
  section.repeated = repeated;
  // first_ points only at the first occurrence, so Find never returns a repeated section.
  if (!repeated) first_[key] = sections_.size();
  sections_.push_back(std::move(section));
}

const ScriptIndex::Section* ScriptIndex::Find(const std::string& name) const {
  const auto found = first_.find(LowerAscii(name));
  return found == first_.end() ? nullptr : &sections_[found->second];
}

bool ScriptIndex::HasKey(const std::string& section, const std::string& key) const {
  const auto found = values_.find(LowerAscii(section));
  return found != values_.end() && found->second.count(LowerAscii(key)) > 0;
}

std::string ScriptIndex::Value(const std::string& section, const std::string& key) const {
  const auto found = values_.find(LowerAscii(section));
  if (found == values_.end()) return std::string();
  const auto value = found->second.find(LowerAscii(key));
  return value == found->second.end() ? std::string() : value->second;
}

// The part before the first '=' of each line, or the whole line when it has none.
std::vector<std::string> ScriptIndex::KeyNames(const Section& section) {
  std::vector<std::string> names;
  for (const std::string& line : section.lines) names.push_back(line.substr(0, line.find('=')));
  return names;
}

// The file name is ignored: every read goes to this one index, and a missing key gives an empty
// string.
std::string IndexedProfile::ReadValue(const std::string&, const std::string& section,
                                      const std::string& key) {
  return index_.Value(section, key);
}

// False both for an absent section and for one whose first occurrence has no lines.
bool IndexedProfile::SectionHasLines(const std::string&, const std::string& section) {
  const ScriptIndex::Section* found = index_.Find(section);
  return found && !found->lines.empty();
}

}  // namespace uninstall::builder
