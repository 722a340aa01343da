#pragma once
#include <string>

#include "engine/run_context.h"

namespace uninstall {

// Deletes one key of an ini file; when its section is left without entries, deletes the section,
// and when the file is then empty (0 bytes, or missing), deletes it with its emptied folders.
// Logs nothing by itself: only a deleted file shows in the log. A bare file name, which the
// profile functions look for in the Windows folder, is never deleted as a file.
void RemoveIniEntry(RunContext& run, const std::string& file, const std::string& section,
                    const std::string& key);

}  // namespace uninstall
