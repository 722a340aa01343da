#include "text/ini_text.h"
#include "text/ascii.h"

#include <optional>

namespace uninstall {
namespace {

// The text is parsed into the same tree the system builds: a nameless first section for the lines
// before any header, then the sections in file order, each with its lines in order. Comment lines
// and lines without '=' are kept as keys, so rewriting the file keeps them.
struct IniKey {
  std::string name;
  std::optional<std::string> value;  // none for a line without '='
};
struct IniSection {
  std::string name;
  std::vector<IniKey> keys;
};
struct IniTree {
  bool utf8Mark = false;
  std::vector<IniSection> sections;  // empty for a file of 0 bytes
};

// The system counts ^Z (an old end-of-file mark) as a blank besides the usual ones.
bool IsBlank(char c) { return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' '; }

// Names and values pass through C strings on the way, so a NUL byte ends them.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

bool SameName(const std::string& a, const std::string& b) { return SameAsciiNoCase(a, b); }

bool ParseHeader(const std::string& line, IniTree* tree) {
  std::string name;
  if (!IniHeaderName(line, &name)) return false;
  tree->sections.push_back({UpToNul(name), {}});
  return true;
}

void ParseKeyLine(const std::string& line, IniSection* section) {
  const size_t equals = line.find('=');
  IniKey key;
  size_t rawNameLength = line.size();
  if (equals != std::string::npos) {
    key.name = IniTrimmed(line, 0, equals);
    rawNameLength = key.name.size();
    key.value = UpToNul(IniTrimmed(line, equals + 1, line.size()));
  } else {
    key.name = line;
  }
  key.name = UpToNul(key.name);
  // The system drops a nameless line that follows another nameless one.
  if (rawNameLength == 0 && !section->keys.empty() && section->keys.back().name.empty()) return;
  section->keys.push_back(std::move(key));
}

IniTree Parse(const std::string& text) {
  IniTree tree;
  size_t position = 0;
  if (text.compare(0, 3, kUtf8Mark) == 0) {
    tree.utf8Mark = true;
    position = 3;
  }
  if (position == text.size()) return tree;
  tree.sections.push_back({std::string(), {}});
  while (position < text.size()) {
    // A line ends at CR or LF; a run of them is one line break.
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) end = text.size();
    const std::string line = IniTrimmed(text, position, end);
    position = text.find_first_not_of("\r\n", end);
    if (position == std::string::npos) position = text.size();
    if (line.empty()) continue;
    if (ParseHeader(line, &tree)) continue;
    ParseKeyLine(line, &tree.sections.back());
  }
  return tree;
}

// The system writes the whole file anew, in its own layout, after every change.
std::string Serialise(const IniTree& tree) {
  std::string text = tree.utf8Mark ? kUtf8Mark : "";
  for (const IniSection& section : tree.sections) {
    if (!section.name.empty()) text += "[" + section.name + "]\r\n";
    for (const IniKey& key : section.keys) {
      text += key.name;
      if (key.value) text += "=" + *key.value;
      text += "\r\n";
    }
  }
  return text;
}

// A name given to a read is trimmed of blanks first; deletions and section lists compare it as
// given.
std::string LookupName(const std::string& name) {
  const std::string cut = UpToNul(name);
  return IniTrimmed(cut, 0, cut.size());
}

const IniSection* FirstSection(const IniTree& tree, const std::string& name) {
  for (const IniSection& section : tree.sections) {
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

// Quotes come off only when the value starts and ends with the same quote. The closing one is
// dropped after the cut to the buffer, so a quoted value that exactly fills the buffer loses its
// last character instead of its quote.
std::string CopyEntry(const std::string& value, size_t bufferSize) {
  std::string body = value;
  bool quoted = false;
  if (body.size() >= 2 && (body[0] == '"' || body[0] == '\'') && body.back() == body[0]) {
    body.erase(0, 1);
    quoted = true;
  }
  std::string result = body.substr(0, bufferSize - 1);
  if (quoted && bufferSize >= body.size() && !result.empty()) result.pop_back();
  return result;
}

}  // namespace

std::string IniTrimmed(const std::string& text, size_t begin, size_t end) {
  while (begin < end && IsBlank(text[begin])) begin++;
  while (end > begin && IsBlank(text[end - 1])) end--;
  return text.substr(begin, end - begin);
}

bool IniHeaderName(const std::string& line, std::string* name) {
  const size_t close = line.rfind(']');
  if (line.empty() || line[0] != '[' || close == std::string::npos || close == 0) return false;
  *name = IniTrimmed(line, 1, close);
  return true;
}

std::string IniReadValue(const std::string& text, const std::string& section,
                         const std::string& key, size_t bufferSize) {
  if (bufferSize == 0) return std::string();
  const IniTree tree = Parse(text);
  // Only the first section of that name is searched.
  const IniSection* found = FirstSection(tree, LookupName(section));
  if (!found) return std::string();
  const std::string wanted = LookupName(key);
  for (const IniKey& entry : found->keys) {
    if (SameName(entry.name, wanted)) return CopyEntry(entry.value.value_or(""), bufferSize);
  }
  return std::string();
}

std::vector<std::string> IniSectionLines(const std::string& text, const std::string& section,
                                         size_t bufferSize) {
  const IniTree tree = Parse(text);
  const IniSection* found = FirstSection(tree, UpToNul(section));
  if (!found || bufferSize < 3) return {};
  std::string block;
  for (const IniKey& entry : found->keys) {
    if (entry.name.empty() && !entry.value) continue;
    if (!entry.name.empty() && entry.name[0] == ';') continue;
    block += entry.name + (entry.value ? "=" + *entry.value : "") + '\0';
  }
  // A block that does not fit, with the NUL that ends the list, is cut to leave room for two NULs.
  if (block.size() >= bufferSize - 1) block.resize(bufferSize - 2);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\0', start);
    if (end == std::string::npos) end = block.size();
    if (end == start) break;
    lines.push_back(block.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string IniDeleteKey(const std::string& text, const std::string& section,
                         const std::string& key) {
  IniTree tree = Parse(text);
  const std::string sectionName = UpToNul(section);
  const std::string keyName = UpToNul(key);
  // Unlike a read, the deletion goes on into later sections of the same name.
  for (IniSection& entry : tree.sections) {
    if (!SameName(entry.name, sectionName)) continue;
    for (auto it = entry.keys.begin(); it != entry.keys.end(); ++it) {
      if (SameName(it->name, keyName)) {
        entry.keys.erase(it);
        return Serialise(tree);
      }
    }
  }
  return text;
}

std::string IniDeleteSection(const std::string& text, const std::string& section) {
  IniTree tree = Parse(text);
  const std::string name = UpToNul(section);
  for (auto it = tree.sections.begin(); it != tree.sections.end(); ++it) {
    if (SameName(it->name, name)) {
      tree.sections.erase(it);
      return Serialise(tree);
    }
  }
  return text;
}

}  // namespace uninstall
