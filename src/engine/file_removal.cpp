#include "engine/file_removal.h"

#include "engine/paths.h"
#include "engine/run_log.h"

namespace uninstall {

void RemoveAndPrune(RunContext& run, const std::string& path, RemovalTarget target) {
  if (path.empty()) return;
  FileSystem& files = run.services.files;
  if (target == RemovalTarget::File) {
    files.DeleteOneFile(path);
    LogPath(run, DeletedFileText, path);
  } else {
    files.RemoveEmptyFolder(path);
    LogPath(run, RemovedFolderText, path);
  }
  // The climb ends at the first folder that cannot be removed: one still in use or holding
  // something, the drive at the top of an absolute path, "" at the top of a relative one.
  std::string reached = path;
  for (;;) {
    const std::string parent = ParentPath(reached);
    if (!files.RemoveEmptyFolder(parent)) break;
    LogPath(run, RemovedFolderText, parent);
    reached = parent;
  }
}

void DeleteFileAndPrune(RunContext& run, const std::string& path) {
  RemoveAndPrune(run, path, RemovalTarget::File);
}

void RemoveFolderAndPrune(RunContext& run, const std::string& path) {
  RemoveAndPrune(run, path, RemovalTarget::Folder);
}

std::string TreeDeletionEntry(const std::string& path) {
  std::string entry = path;
  if (!entry.empty() && entry.back() == '\\') entry.pop_back();
  // Without its backslash "C:\" would become "C:", which the shell takes as the current folder
  // of drive C (our temporary folder) and would empty: a drive is never a tree to delete.
  if (entry.size() == 2 && entry[1] == ':') return std::string();
  return entry;
}

void DeleteFolderTree(RunContext& run, const std::string& path) {
  LogPath(run, RemovedFolderText, path);
  run.window.ShowProgressNow();  // a large tree takes the shell a while
  run.services.files.DeleteTreeThroughShell(TreeDeletionEntry(path));
}

}  // namespace uninstall
