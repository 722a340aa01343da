#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace uninstall::builder {

// The sections of a script as the portable profile reader sees them, read once. A plan reads
// every item of a script, and asking the reader for each value would parse the whole file again
// each time; here the file is cut into its sections once and each value is looked up. The values
// themselves still come from the reader's own rules (IniSectionLines, IniReadValue).
class ScriptIndex {
 public:
  struct Section {
    std::string name;                // as written in the header, trimmed
    std::vector<std::string> lines;  // as the reader lists them: "key=value", or "key"
    bool repeated = false;           // a later section of an earlier name: the reader skips it
  };

  explicit ScriptIndex(const std::string& text);

  const std::vector<Section>& Sections() const { return sections_; }
  // The first section of that name (compared without case), or null.
  const Section* Find(const std::string& name) const;
  // Whether the first section of that name has a line for the key.
  bool HasKey(const std::string& section, const std::string& key) const;
  // The value IniReadValue(text, section, key) gives for a key written without blanks.
  std::string Value(const std::string& section, const std::string& key) const;
  // The key names of a section's lines, in order (repeats included).
  static std::vector<std::string> KeyNames(const Section& section);

 private:
  void AddSection(const std::string& name, const std::vector<std::string>& body, bool listed);

  std::vector<Section> sections_;
  std::map<std::string, size_t> first_;  // by lower-case name: the first listed section
  // By lower-case section name: first section's values by lower-case key, first key winning.
  std::map<std::string, std::map<std::string, std::string>> values_;
};

// A profile whose reads come from an index; the script is only read, so changes do nothing.
class IndexedProfile : public Profile {
 public:
  explicit IndexedProfile(const ScriptIndex& index) : index_(index) {}
  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key) override;
  void DeleteKey(const std::string&, const std::string&, const std::string&) override {}
  bool SectionHasLines(const std::string& file, const std::string& section) override;
  void DeleteSection(const std::string&, const std::string&) override {}

 private:
  const ScriptIndex& index_;
};

}  // namespace uninstall::builder
