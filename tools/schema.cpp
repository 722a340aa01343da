/*
 * Builds the JSON Schema (draft 2020-12) of the manifest as text. The top level holds the settings
 * and nine item lists, and shared shapes sit in $defs, reached by $ref. Every object made by
 * Object refuses members it does not list. Words the manifest reader compares without case, such
 * as root and colour names, are offered as an enum for completion and are also accepted through a
 * pattern that AnyCase builds.
 */
#include "tools/schema.h"

#include <nlohmann/json.hpp>

#include "text/ascii.h"
#include "tools/manifest_values.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

using Json = nlohmann::ordered_json;

Json Ref(const std::string& name) { return {{"$ref", "#/$defs/" + name}}; }

Json ArrayOf(const Json& item, const std::string& description) {
  return {{"type", "array"}, {"description", description}, {"items", item}};
}

// A pattern that matches the words in any case, as the manifest reader compares them.
std::string AnyCase(const std::vector<std::string>& words) {
  // Each letter becomes a bracket of both its cases, other characters stay as they are, and words
  // are joined by |: "HKCU" gives "[Hh][Kk][Cc][Uu]".
  std::string pattern;
  for (const std::string& word : words) {
    if (!pattern.empty()) pattern += "|";
    for (char c : word) {
      const char upper = UpperAscii(c);
      const char lower = LowerAscii(c);
      pattern += upper == lower ? std::string(1, c) : std::string("[") + upper + lower + "]";
    }
  }
  return pattern;
}

// The completions editors offer first, then the same words in any other case.
Json Word(const std::vector<std::string>& words, const std::string& pattern) {
  // Editors complete from the enum branch, while the pattern branch accepts the same words in
  // other cases; a value passes if either branch matches.
  return {{"anyOf", Json::array({{{"enum", words}}, {{"type", "string"}, {"pattern", pattern}}})}};
}

Json Object(Json properties, const std::vector<std::string>& required,
            const std::string& description) {
  Json object = {{"type", "object"}, {"description", description}};
  // The required list is written only when it is not empty.
  if (!required.empty()) object["required"] = required;
  object["properties"] = std::move(properties);
  object["additionalProperties"] = false;
  return object;
}

Json SettingsSchema() {
  Json properties = Json::object();
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingRole& role = RoleOf(i);
    const std::string key = std::to_string(i);
    // The description carries the setting's key number, which is its index i. Kinds not handled
    // here get no property, so with additionalProperties false they are refused in a manifest.
    switch (role.kind) {
      case SettingKind::Text:
        properties[role.name] = {{"$ref", "#/$defs/text"}, {"description", "text, key " + key}};
        break;
      case SettingKind::Flag:
        properties[role.name] = {{"type", "boolean"}, {"description", "switch, key " + key}};
        break;
      case SettingKind::Color:
        properties[role.name] = {{"$ref", "#/$defs/colour"}, {"description", "colour, key " + key}};
        break;
      case SettingKind::Integer:
        properties[role.name] = {{"$ref", "#/$defs/int32"}, {"description", "pixels, key " + key}};
        break;
      default:  // counts are derived from the lists, unused keys are written empty
        break;
    }
  }
  return Object(properties, {},
                "The settings by name. Counts and TotalSteps are derived from the item lists.");
}

Json Definitions() {
  // Texts and paths are single lines with no CR, LF or NUL, and a path must also be non-empty.
  const std::string line = "^[^\\r\\n\\u0000]*$";
  Json defs;
  defs["text"] = {{"type", "string"}, {"maxLength", 4095}, {"pattern", line}};
  defs["path"] = {{"type", "string"}, {"minLength", 1}, {"maxLength", 4095}, {"pattern", line}};
  defs["int32"] = {{"type", "integer"}, {"minimum", INT32_MIN}, {"maximum", INT32_MAX}};
  // The bare names drop the first six characters of each system colour name, the length of the
  // COLOR_ prefix the pattern makes optional. A colour may therefore be written with or without
  // the prefix in any case, or as #RRGGBB.
  const std::string colours = "#[0-9A-Fa-f]{6}|([Cc][Oo][Ll][Oo][Rr]_)?(" + AnyCase([] {
                                std::vector<std::string> bare;
                                for (const std::string& name : SystemColorNames()) {
                                  bare.push_back(name.substr(6));
                                }
                                return bare;
                              }()) +
                              ")";
  // The alternatives are grouped inside ^( and )$ so that both anchors hold for each of them.
  defs["colour"] = Word(SystemColorNames(), "^(" + colours + ")$");
  defs["colour"]["description"] = "\"#RRGGBB\" or a system colour name";
  defs["run"] =
      Object({{"file", Ref("path")},
              {"parameters", Ref("text")},
              {"show",
               {{"anyOf", Json::array({{{"enum", ShowNames()}},
                                       {{"type", "integer"}, {"minimum", 0}, {"maximum", 11}}})}}},
              {"wait", {{"type", "boolean"}}}},
             {"file"}, "a program or document to start");
  defs["ini"] = Object({{"file", Ref("path")}, {"section", Ref("path")}, {"key", Ref("path")}},
                       {"file", "section", "key"}, "a key to delete from an ini file");
  defs["registry"] = Object({{"root", Word(RootNames(), "^(" + AnyCase(RootNames()) + ")$")},
                             {"key", Ref("text")},
                             {"value", Ref("text")}},
                            {"root", "key", "value"}, "a registry value to delete");
  defs["font"] = Object({{"name", Ref("path")}, {"file", Ref("path")}}, {"name", "file"},
                        "a font: its value name in the font list and its file");
  defs["extra"] = Object({{"kind", {{"enum", ExtraKindNames()}}}, {"path", Ref("path")}},
                         {"kind", "path"}, "a file, an empty folder or a whole folder tree");
  return defs;
}

}  // namespace

std::string ManifestSchema() {
  Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                 {"title", "uninstall-builder manifest"},
                 {"description", "What an uninstaller removes, and the texts of its window."}};
  schema["type"] = "object";
  schema["properties"] = {
      {"$schema", {{"type", "string"}, {"description", "where editors find this schema"}}},
      {"settings", SettingsSchema()},
      {"runBefore", ArrayOf(Ref("run"), "started before anything is removed")},
      {"unregister", ArrayOf(Ref("path"), "libraries whose DllUnregisterServer is called")},
      {"iniEntries", ArrayOf(Ref("ini"), "ini entries to delete")},
      {"files", ArrayOf(Ref("path"), "files to delete, in this order")},
      {"folders", ArrayOf(Ref("path"), "folders to remove when empty, in this order")},
      {"registry", ArrayOf(Ref("registry"), "registry values to delete")},
      {"fonts", ArrayOf(Ref("font"), "fonts to remove")},
      {"extraRemovals", ArrayOf(Ref("extra"), "removed after the fonts")},
      {"runAfter", ArrayOf(Ref("run"), "started after everything is removed")},
  };
  schema["additionalProperties"] = false;
  schema["$defs"] = Definitions();
  // Indented by two, with a final newline.
  return schema.dump(2) + "\n";
}

}  // namespace uninstall::builder
