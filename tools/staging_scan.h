#pragma once
#include <string>
#include <vector>

#include "tools/codepage.h"

namespace uninstall::builder {

// The files and folders of a staged installation as the installed paths (UTF-8) below the
// install folder, in the order the run removes them: each folder's subfolders (by name) before
// its own files (by name), so that the climb after a folder's last file removes the folder. The
// folders come in the same order, deepest first, with the install folder last.
struct StagedTree {
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::vector<std::string> notes;  // symbolic links, listed as files and not followed
};

// False with a message naming the staged file when a name cannot be installed on Windows: a
// reserved name, a trailing dot or blank, two names that differ only in case, a character
// outside the code page, or a full path longer than the ANSI calls take.
bool ScanStaging(const std::string& stagingDir, const std::string& installDir, Codepage codepage,
                 StagedTree* tree, std::string* error);

}  // namespace uninstall::builder
