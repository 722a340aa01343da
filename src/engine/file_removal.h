#pragma once
#include <string>

#include "engine/run_context.h"

namespace uninstall {

enum class RemovalTarget { File, Folder };

// Deletes a file or removes an empty folder, logs it whether or not that worked, then removes
// every parent folder that has become empty, logging each. An empty path does nothing.
void RemoveAndPrune(RunContext& run, const std::string& path, RemovalTarget target);
void DeleteFileAndPrune(RunContext& run, const std::string& path);
void RemoveFolderAndPrune(RunContext& run, const std::string& path);

// Logs the folder, then deletes it with everything in it through the shell. No parent is touched.
void DeleteFolderTree(RunContext& run, const std::string& path);

// The one entry handed to the shell for a tree deletion: the path without one trailing
// backslash. A bare drive ("C:", "C:\") gives "", which deletes nothing.
std::string TreeDeletionEntry(const std::string& path);

}  // namespace uninstall
