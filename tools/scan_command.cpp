/*
 * Builds a starting manifest. ScanStaging lists the files and folders of the staging tree, each
 * registry export adds its values, and the settings get a placeholder for every text. The manifest
 * is written as JSON indented by two, the scan's notes go to err, and counts of what was written
 * go to out.
 */
#include <nlohmann/json.hpp>

#include "tools/commands.h"
#include "tools/file_io.h"
#include "tools/reg_export.h"
#include "tools/setting_roles.h"
#include "tools/staging_scan.h"

namespace uninstall::builder {
namespace {

using Json = nlohmann::ordered_json;

// Every text of the window and the log, marked for the author to fill in; the folder shown is
// the install folder.
Json PlaceholderSettings(const std::string& installDir) {
  Json settings = Json::object();
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingRole& role = RoleOf(i);
    if (role.kind == SettingKind::Text) settings[role.name] = std::string("TODO ") + role.name;
  }
  settings["FolderText"] = installDir;
  return settings;
}

bool ReadExports(const ScanOptions& options, Codepage codepage, Json* registry,
                 std::string* error) {
  for (const std::string& file : options.regFiles) {
    std::string bytes;
    std::vector<RegValue> values;
    if (!ReadFileBytes(file, &bytes, error)) return false;
    if (!ReadRegExport(bytes, codepage, &values, error)) {
      *error = file + ": " + *error;
      return false;
    }
    // Each key path and value name must convert to the code page. The converted text is thrown
    // away and the manifest keeps the UTF-8, while a failure names the file and the value.
    for (const RegValue& value : values) {
      std::string converted;
      std::string problem;
      if (!FromUtf8(value.key, codepage, &converted, &problem) ||
          !FromUtf8(value.value, codepage, &converted, &problem)) {
        *error = file + ": " + value.root + "\\" + value.key + "\\" + value.value + ": " + problem;
        return false;
      }
      registry->push_back({{"root", value.root}, {"key", value.key}, {"value", value.value}});
    }
  }
  return true;
}

}  // namespace

int RunScan(const ScanOptions& options, std::ostream& out, std::ostream& err) {
  Codepage codepage;
  if (!ParseCodepage(options.codepage, &codepage)) {
    return Failed(err, UnknownCodepage(options.codepage));
  }
  StagedTree tree;
  Json registry = Json::array();
  std::string error;
  if (!ScanStaging(options.stagingDir, options.installDir, codepage, &tree, &error) ||
      !ReadExports(options, codepage, &registry, &error)) {
    return Failed(err, error);
  }
  Json manifest = {{"settings", PlaceholderSettings(tree.folders.back())}};
  manifest["files"] = tree.files;
  manifest["folders"] = tree.folders;
  // The registry member is written only when some export gave values.
  if (!registry.empty()) manifest["registry"] = registry;
  if (!WriteFileBytes(options.output, manifest.dump(2) + "\n", &error)) return Failed(err, error);
  for (const std::string& note : tree.notes) err << "note: " << note << "\n";
  out << "wrote " << options.output << ": " << tree.files.size() << " files, "
      << tree.folders.size() << " folders, " << registry.size()
      << " registry values; replace the texts marked TODO\n";
  return kExitOk;
}

}  // namespace uninstall::builder
