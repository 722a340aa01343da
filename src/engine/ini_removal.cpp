#include "engine/ini_removal.h"

#include "engine/file_removal.h"
#include "engine/paths.h"

namespace uninstall {

void RemoveIniEntry(RunContext& run, const std::string& file, const std::string& section,
                    const std::string& key) {
  Profile& profile = run.services.profile;
  profile.DeleteKey(file, section, key);
  if (!!profile.SectionHasLines(file, section)) return;
  profile.DeleteSection(file, section);
  // The profile functions look for a bare file name in the Windows folder, but a file deletion
  // would look in the current (temporary) folder and could hit an unrelated file of that name.
  if (FolderPart(file).empty()) return;
  // A size that could not be looked up is not 0: the file may hold the entries of others.
  if (run.services.files.IsEmptyOrMissing(file)) DeleteFileAndPrune(run, file);
}

}  // namespace uninstall
