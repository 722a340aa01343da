/*
 * Turns a Manifest into the uninstaller's ini-style script. WriteSettings writes the [s] section
 * of numbered settings, replacing each phase's count and TotalSteps with numbers counted from the
 * item lists. WriteActions then writes the items phase by phase, in kPhases order. List phases
 * become one lettered section with keys numbered from 1. Every other phase gets one numbered
 * section per item, starting at the phase's first number. ScriptWriter builds CRLF lines and
 * passes every value through IniValueText.
 */
#include "tools/compile.h"

#include "script/action_sections.h"
#include "script/phases.h"

namespace uninstall::builder {
namespace {

class ScriptWriter {
 public:
  void Section(const std::string& name) { text_ += "[" + name + "]\r\n"; }
  void Key(const std::string& key, const std::string& value) {
    text_ += key + "=" + IniValueText(value) + "\r\n";
  }
  void Key(int key, const std::string& value) { Key(std::to_string(key), value); }
  // Moves the text out, so a second Take returns whatever the moved-from string holds, not the
  // script.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// The manifest's items of a phase: a list of paths for the list sections, else their number.
const std::vector<std::string>* PathsOf(const Manifest& manifest, Phase phase) {
  switch (phase) {
    case Phase::Unregister:
      return &manifest.unregister;
    case Phase::Files:
      return &manifest.files;
    case Phase::Folders:
      return &manifest.folders;
    default:
      return nullptr;
  }
}

// The default branch serves the three list phases that PathsOf maps to their path lists.
size_t ItemsOf(const Manifest& manifest, Phase phase) {
  switch (phase) {
    case Phase::RunBefore:
      return manifest.runBefore.size();
    case Phase::Ini:
      return manifest.iniEntries.size();
    case Phase::Registry:
      return manifest.registry.size();
    case Phase::Fonts:
      return manifest.fonts.size();
    case Phase::Extra:
      return manifest.extraRemovals.size();
    case Phase::RunAfter:
      return manifest.runAfter.size();
    default:
      return PathsOf(manifest, phase)->size();
  }
}

void WriteSettings(const Manifest& manifest, ScriptWriter* out) {
  // A copy of the manifest's settings, so the count and TotalSteps values written come from the
  // item lists, not from what the manifest holds.
  std::array<std::string, kSettingCount> settings = manifest.settings;
  for (const PhaseSections& phase : kPhases) {
    settings[phase.count] = std::to_string(ItemsOf(manifest, phase.phase));
  }
  // Every item of every kind is one step of the progress bar.
  settings[TotalSteps] = std::to_string(ItemCount(manifest));
  out->Section("s");
  // Keys are the setting indexes 0 to kSettingCount - 1, written in order.
  for (int i = 0; i < kSettingCount; ++i) out->Key(i, settings[i]);
}

void WriteRun(const RunEntry& run, ScriptWriter* out) {
  out->Key(0, run.file);
  out->Key(1, run.parameters);
  out->Key(2, std::to_string(run.show));
  // The wait flag is written as "1" or "0".
  out->Key(3, run.wait ? "1" : "0");
}

// The keys of the numbered section of item `i` (from 0) of a phase.
void WriteItemKeys(const Manifest& manifest, Phase phase, size_t i, ScriptWriter* out) {
  switch (phase) {
    case Phase::RunBefore:
      return WriteRun(manifest.runBefore[i], out);
    case Phase::RunAfter:
      return WriteRun(manifest.runAfter[i], out);
    case Phase::Ini:
      out->Key(0, manifest.iniEntries[i].file);
      out->Key(1, manifest.iniEntries[i].section);
      return out->Key(2, manifest.iniEntries[i].key);
    case Phase::Registry:
      out->Key(0, std::to_string(manifest.registry[i].root));
      out->Key(1, manifest.registry[i].key);
      return out->Key(2, manifest.registry[i].value);
    case Phase::Fonts:
      out->Key(0, manifest.fonts[i].name);
      return out->Key(1, manifest.fonts[i].file);
    case Phase::Extra:
      out->Key(0, std::to_string(manifest.extraRemovals[i].kind));
      return out->Key(1, manifest.extraRemovals[i].path);
    default:
      return;
  }
}

void WriteActions(const Manifest& manifest, ScriptWriter* out) {
  for (const PhaseSections& phase : kPhases) {
    const size_t count = ItemsOf(manifest, phase.phase);
    if (phase.listSection) {
      // A list phase with no items writes no section header at all. Its paths are keyed from 1, so
      // the first path goes under key 1.
      if (count > 0) out->Section(std::string(1, phase.letter));
      const std::vector<std::string>& paths = *PathsOf(manifest, phase.phase);
      for (size_t i = 0; i < count; ++i) out->Key(static_cast<int>(i + 1), paths[i]);
      continue;
    }
    for (size_t i = 0; i < count; ++i) {
      // Numbering continues from phase.first: the third item (i = 2) of a phase whose first is 1
      // gets section number 3.
      out->Section(NumberedSection(phase.letter, static_cast<int32_t>(phase.first + i)));
      WriteItemKeys(manifest, phase.phase, i, out);
    }
  }
}

// Every byte up to and including the space counts as blank, control bytes included. Bytes from
// 0x80 upward do not count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

size_t ItemCount(const Manifest& manifest) {
  size_t items = 0;
  for (const PhaseSections& phase : kPhases) items += ItemsOf(manifest, phase.phase);
  return items;
}

std::string IniValueText(const std::string& value) {
  if (value.empty()) return value;
  const char first = value.front();
  const char last = value.back();
  // A value that starts or ends with a blank or a quote is wrapped in double quotes: " a" becomes
  // "\" a\"" and 'x' becomes "\"'x'\"". Other values, and the empty string, are written unchanged.
  if (IsBlank(first) || IsBlank(last) || IsQuote(first) || IsQuote(last)) {
    return "\"" + value + "\"";
  }
  return value;
}

std::string CompileScript(const Manifest& manifest) {
  ScriptWriter out;
  WriteSettings(manifest, &out);
  WriteActions(manifest, &out);
  return out.Take();
}

}  // namespace uninstall::builder
