#include "engine/ini_removal.h"

#include "engine/file_removal.h"

namespace uninstall {

void RemoveIniEntry(RunContext& run, const std::string& file, const std::string& section,
                    const std::string& key) {
  Profile& profile = run.services.profile;
  profile.DeleteKey(file, section, key);
  if (!profile.SectionLines(file, section).empty()) return;
  profile.DeleteSection(file, section);
  if (run.services.files.SizeOf(file) == 0) DeleteFileAndPrune(run, file);
}

}  // namespace uninstall
