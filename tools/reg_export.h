#pragma once
#include <string>
#include <vector>

#include "tools/codepage.h"

namespace uninstall::builder {

// One value of a registry export, in UTF-8: the root's short name ("HKCU"), the key path below
// it and the value name ("" for the key's unnamed value, written @).
struct RegValue {
  std::string root;
  std::string key;
  std::string value;
};

// The values of a .reg export in the order of the file, in both forms the registry editor
// writes: "REGEDIT4" in the ANSI code page, and "Windows Registry Editor Version 5.00" in UTF-16
// with its byte order mark (or, saved again by an editor, in UTF-8 or ANSI). A key without
// values gives nothing; keys and values marked for deletion ("[-...]", "=-") are passed over.
// False with "line N: ..." for anything else.
bool ReadRegExport(const std::string& bytes, Codepage codepage, std::vector<RegValue>* values,
                   std::string* error);

}  // namespace uninstall::builder
