/*
 * Turns a Sample into a flat list of removal entries in the order the run removes things, writes
 * that list as tab-separated text and reads it back, and carries out each entry with one Win32
 * call. RemovalsOf calls three helpers that append to one shared vector, so the order of those
 * calls is the order of removal. In the text form each line holds a one-character kind, then path,
 * section and name. RunRemovals ignores every call's result, so a failed removal leaves no trace
 * in the list or the output.
 */
#include "bare_removal.h"

#include <windows.h>

namespace uninstall {
namespace bench {
namespace {

// Adds one key removal per ini entry. After every fifth entry and after the last, it adds a
// section removal, and after every fiftieth and the last, a file removal. For example, 12 entries
// give sections after entries 4, 9 and 11 and one file after entry 11. With no entries nothing is
// added, not even the folder.
void AddIniRemovals(const Sample& sample, std::vector<Removal>& list) {
  for (int32_t entry = 0; entry < sample.IniEntries(); ++entry) {
    const std::string file = sample.IniFile(entry);
    const std::string section = sample.IniSection(entry);
    list.push_back({Removal::IniKey, file, section, sample.IniKey(entry)});
    const bool last = entry + 1 == sample.IniEntries();
    // The `last` test closes a partial group, so the final section and file are always listed even
    // when the count is not a multiple of 5 or 50.
    if (entry % 5 == 4 || last) list.push_back({Removal::IniSection, file, section, ""});
    if (entry % 50 == 49 || last) list.push_back({Removal::File, file, "", ""});
  }
  if (sample.IniEntries() > 0) list.push_back({Removal::Folder, sample.IniFolder(), "", ""});
}

// Lists all files, then folders from the highest index down to 0, then the base folder last.
// RemoveDirectoryA removes only empty directories, so each folder must come after everything
// inside it.
void AddFileRemovals(const Sample& sample, std::vector<Removal>& list) {
  for (int32_t file = 0; file < sample.files; ++file) {
    list.push_back({Removal::File, sample.File(file), "", ""});
  }
  for (int32_t folder = sample.Folders() - 1; folder >= 0; --folder) {
    list.push_back({Removal::Folder, sample.Folder(folder), "", ""});
  }
  list.push_back({Removal::Folder, sample.base, "", ""});
}

// Values are grouped ten per key: value v lies under Key(v / 10), and that key is removed after
// its tenth value or after the last value. With 25 values, keys 0, 1 and 2 follow values 9, 19 and
// 24, and the root registryKey comes last.
void AddRegistryRemovals(const Sample& sample, std::vector<Removal>& list) {
  for (int32_t value = 0; value < sample.Values(); ++value) {
    list.push_back({Removal::Value, sample.Key(value / 10), "", sample.ValueName(value)});
    if (value % 10 == 9 || value + 1 == sample.Values()) {
      list.push_back({Removal::Key, sample.Key(value / 10), "", ""});
    }
  }
  list.push_back({Removal::Key, sample.registryKey, "", ""});
}

// Splits on every tab and keeps empty fields, so "F\tpath\t\t" gives four fields with the last two
// empty. A line without a tab gives one field.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::vector<Removal> RemovalsOf(const Sample& sample) {
  std::vector<Removal> list;
  list.push_back({Removal::File, sample.InstalledScript(), "", ""});
  AddIniRemovals(sample, list);
  AddFileRemovals(sample, list);
  AddRegistryRemovals(sample, list);
  return list;
}

// Fields must hold no tab or newline, or the line will not parse back into the same entry.
std::string RemovalListText(const std::vector<Removal>& removals) {
  std::string text;
  for (const Removal& removal : removals) {
    text += std::string(1, removal.kind) + "\t" + removal.path + "\t" + removal.section + "\t" +
            removal.name + "\n";
  }
  return text;
}

std::vector<Removal> ParseRemovalList(const std::string& text) {
  std::vector<Removal> removals;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::vector<std::string> fields = SplitTabs(text.substr(start, end - start));
    // `start` moves past the newline before the check below, so a rejected line is still consumed.
    // A trailing newline ends the loop cleanly, because `start` then equals text.size().
    start = end + 1;
    if (fields.size() != 4 || fields[0].size() != 1) continue;
    // The kind character is cast without checking it against the six kinds. A letter outside them
    // matches no case in RunRemovals and does nothing there.
    removals.push_back({static_cast<Removal::Kind>(fields[0][0]), fields[1], fields[2], fields[3]});
  }
  return removals;
}

// Makes exactly one call per entry. Registry paths are relative to HKEY_CURRENT_USER. A null value
// passed to WritePrivateProfileStringA deletes one key, and a null key deletes the whole section.
void RunRemovals(const std::vector<Removal>& removals) {
  for (const Removal& removal : removals) {
    const char* path = removal.path.c_str();
    switch (removal.kind) {
      case Removal::File:
        DeleteFileA(path);
        break;
      case Removal::Folder:
        RemoveDirectoryA(path);
        break;
      case Removal::Value:
        RegDeleteKeyValueA(HKEY_CURRENT_USER, path, removal.name.c_str());
        break;
      case Removal::Key:
        RegDeleteKeyA(HKEY_CURRENT_USER, path);
        break;
      case Removal::IniKey:
        WritePrivateProfileStringA(removal.section.c_str(), removal.name.c_str(), nullptr, path);
        break;
      case Removal::IniSection:
        WritePrivateProfileStringA(removal.section.c_str(), nullptr, nullptr, path);
        break;
    }
  }
}

}  // namespace bench
}  // namespace uninstall
