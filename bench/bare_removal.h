#pragma once
// The bare loop: the same removal calls as the run, from a plain list, without a script, a log
// or a window. One call per entry.
#include <string>
#include <vector>

#include "sample_install.h"

namespace uninstall {
namespace bench {

struct Removal {
  enum Kind : char {
    File = 'F',        // DeleteFileA
    Folder = 'D',      // RemoveDirectoryA
    Value = 'V',       // RegDeleteKeyValueA under HKEY_CURRENT_USER
    Key = 'K',         // RegDeleteKeyA under HKEY_CURRENT_USER
    IniKey = 'I',      // WritePrivateProfileStringA(section, key, null, file)
    IniSection = 'S',  // WritePrivateProfileStringA(section, null, null, file)
  };
  Kind kind = File;
  std::string path;  // file, folder, key or ini file
  std::string section;
  std::string name;  // value or ini key
};

// In the order the run removes them: the installed script, the ini entries (their emptied
// sections and files), the files and the folders bottom-up, the values and their keys.
std::vector<Removal> RemovalsOf(const Sample& sample);

// One removal a line, fields separated by tabs.
std::string RemovalListText(const std::vector<Removal>& removals);
std::vector<Removal> ParseRemovalList(const std::string& text);

void RunRemovals(const std::vector<Removal>& removals);

}  // namespace bench
}  // namespace uninstall
