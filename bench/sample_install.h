#pragma once
// The sample installation the benchmarks remove: N files in folders of 100, N/10 registry values
// in keys of 10 under HKEY_CURRENT_USER, N/40 ini entries in files of 50 (sections of 5).
#include <cstdint>
#include <string>
#include <vector>

namespace uninstall {
namespace bench {

struct Sample {
  explicit Sample(int32_t fileCount, const std::string& baseFolder = "C:\\ubench\\app");

  int32_t files;
  std::string base;         // the installation folder, removed with its last file
  std::string registryKey;  // under HKEY_CURRENT_USER, removed with its last value

  int32_t Folders() const { return (files + 99) / 100; }
  int32_t Values() const { return files / 10; }
  int32_t Keys() const { return (Values() + 9) / 10; }
  int32_t IniEntries() const { return files / 40; }
  int32_t IniFiles() const { return (IniEntries() + 49) / 50; }
  // One progress step each: what the run's TotalSteps counts.
  int32_t Items() const { return files + Values() + IniEntries(); }

  std::string Folder(int32_t folder) const;
  std::string File(int32_t file) const;  // file from 0
  std::string Key(int32_t key) const;
  std::string ValueName(int32_t value) const;  // value from 0, in Key(value / 10)
  std::string IniFolder() const { return base + "\\ini"; }
  std::string IniFile(int32_t entry) const;
  std::string IniSection(int32_t entry) const;
  std::string IniKey(int32_t entry) const;
  // The script as installed beside the application; the run deletes it first.
  std::string InstalledScript() const { return base + "\\uninstall.ini"; }
};

// Creates every file, folder, key, value and ini file of the sample (and the installed script
// when `script` is not empty). Returns false when something could not be made.
bool BuildInstallation(const Sample& sample, const std::string& script = std::string());

// The uninstall script for the sample: counts, TotalSteps = Items(), and the sections i, f, r.
std::string ScriptText(const Sample& sample);

// Whether nothing of the sample is left (the script copy aside).
bool InstallationGone(const Sample& sample);
// Removes whatever is left of an earlier run, so a run starts from a known state.
void ClearLeftovers(const Sample& sample);

bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Sets a file's times a day back, as an installation's files would be.
void DateBack(const std::string& path);
bool MakeFolders(const std::string& path);  // every missing folder on the way

}  // namespace bench
}  // namespace uninstall
