/*
 * Answers ini reads and edits from text files in the shared FakeFileSystem. Each call records
 * itself, may fail by injection and reads the whole file as text. The ini_text helpers then give a
 * value or a new text, and `Rewrite` writes the new text back only when it differs.
 */
#include "platform/fake/fake_profile.h"

#include "text/ini_text.h"

namespace uninstall {
namespace {

// The system looks for a bare file name in the Windows folder, not the current one.
std::string ProfilePath(const std::string& file) {
  const bool bare =
      file.find_first_of("\\/") == std::string::npos && !(file.size() >= 2 && file[1] == ':');
  // Example: "app.ini" becomes "C:\windows\app.ini"; "sub\app.ini" and "D:app.ini" are left for
  // the file system to resolve against its current folder.
  return bare ? "C:\\windows\\" + file : file;
}

}  // namespace

std::string FakeProfile::Text(const std::string& file) const {
  std::string text;
  // A missing file or a folder reads as empty text.
  if (!files_.ReadText(ProfilePath(file), &text)) return std::string();
  return text;
}

void FakeProfile::Rewrite(const std::string& file, const std::string& before,
                          const std::string& after) {
  // A read-only file cannot be opened for writing, so the system changes nothing in it.
  if (after != before && !files_.IsReadOnly(ProfilePath(file))) {
    // `WriteText` refuses when the file's folder is missing, so no file is created there.
    files_.WriteText(ProfilePath(file), after);
  }
}

std::string FakeProfile::ReadValue(const std::string& file, const std::string& section,
                                   const std::string& key) {
  Record("iniread " + file + "|" + section + "|" + key);
  if (Fails("GetPrivateProfileStringA")) return std::string();  // the default
  return IniReadValue(Text(file), section, key);
}

void FakeProfile::DeleteKey(const std::string& file, const std::string& section,
                            const std::string& key) {
  Record("inidelkey " + file + "|" + section + "|" + key);
  if (Fails("WritePrivateProfileStringA")) return;
  const std::string text = Text(file);
  Rewrite(file, text, IniDeleteKey(text, section, key));
}

bool FakeProfile::SectionHasLines(const std::string& file, const std::string& section) {
  Record("inisection " + file + "|" + section);
  if (Fails("GetPrivateProfileSectionA")) return false;
  // A failed listing reports no lines.
  return !IniSectionLines(Text(file), section).empty();
}

void FakeProfile::DeleteSection(const std::string& file, const std::string& section) {
  Record("inidelsection " + file + "|" + section);
  if (Fails("WritePrivateProfileStringA")) return;
  const std::string text = Text(file);
  Rewrite(file, text, IniDeleteSection(text, section));
}

}  // namespace uninstall
