/*
 * Prints one value from an INI-style text file: as the raw text, or converted to an integer or an
 * on/off flag.
 */
#include "script/settings.h"
#include "text/ini_text.h"
#include "tools/commands.h"
#include "tools/file_io.h"

namespace uninstall::builder {

int RunIni(const IniOptions& options, std::ostream& out, std::ostream& err) {
  if (options.as != "text" && options.as != "int" && options.as != "flag") {
    return Failed(err, "--as takes text, int or flag");
  }
  std::string text;
  std::string error;
  if (!ReadFileBytes(options.file, &text, &error)) return Failed(err, error);
  const std::string value = IniReadValue(text, options.section, options.key);
  // Slot 0 of a one-entry SettingsTable applies the same conversions that settings get in the
  // script.
  SettingsTable asSetting;
  asSetting.Set(0, value);
  if (options.as == "int") {
    out << asSetting.SettingAsInt(0) << "\n";
  } else if (options.as == "flag") {
    out << (asSetting.SettingIsOn(0) ? "on" : "off") << "\n";
  } else {
    out << value << "\n";
  }
  return kExitOk;
}

}  // namespace uninstall::builder
