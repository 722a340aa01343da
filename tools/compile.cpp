#include "tools/compile.h"

namespace uninstall::builder {
namespace {

class ScriptWriter {
 public:
  void Section(const std::string& name) { text_ += "[" + name + "]\r\n"; }
  void Key(const std::string& key, const std::string& value) {
    text_ += key + "=" + IniValueText(value) + "\r\n";
  }
  void Key(int key, const std::string& value) { Key(std::to_string(key), value); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void WriteSettings(const Manifest& manifest, ScriptWriter* out) {
  std::array<std::string, kSettingCount> settings = manifest.settings;
  const auto count = [](size_t n) { return std::to_string(n); };
  settings[RunBeforeCount] = count(manifest.runBefore.size());
  settings[UnregisterCount] = count(manifest.unregister.size());
  settings[IniCount] = count(manifest.iniEntries.size());
  settings[FileCount] = count(manifest.files.size());
  settings[FolderCount] = count(manifest.folders.size());
  settings[RegistryCount] = count(manifest.registry.size());
  settings[FontCount] = count(manifest.fonts.size());
  settings[ExtraCount] = count(manifest.extraRemovals.size());
  settings[RunAfterCount] = count(manifest.runAfter.size());
  // Every item of every kind is one step of the progress bar.
  settings[TotalSteps] = count(ItemCount(manifest));
  out->Section("s");
  for (int i = 0; i < kSettingCount; ++i) out->Key(i, settings[i]);
}

void WriteRuns(char letter, const std::vector<RunEntry>& runs, ScriptWriter* out) {
  for (size_t i = 0; i < runs.size(); ++i) {
    out->Section(letter + std::to_string(i + 1));
    out->Key(0, runs[i].file);
    out->Key(1, runs[i].parameters);
    out->Key(2, std::to_string(runs[i].show));
    out->Key(3, runs[i].wait ? "1" : "0");
  }
}

void WriteList(const char* section, const std::vector<std::string>& paths, ScriptWriter* out) {
  if (paths.empty()) return;
  out->Section(section);
  for (size_t i = 0; i < paths.size(); ++i) out->Key(static_cast<int>(i + 1), paths[i]);
}

void WriteActions(const Manifest& manifest, ScriptWriter* out) {
  WriteRuns('b', manifest.runBefore, out);
  WriteList("u", manifest.unregister, out);
  for (size_t i = 0; i < manifest.iniEntries.size(); ++i) {
    const IniEntry& entry = manifest.iniEntries[i];
    out->Section("i" + std::to_string(i));  // the only kind numbered from 0
    out->Key(0, entry.file);
    out->Key(1, entry.section);
    out->Key(2, entry.key);
  }
  WriteList("f", manifest.files, out);
  WriteList("e", manifest.folders, out);
  for (size_t i = 0; i < manifest.registry.size(); ++i) {
    const RegistryEntry& entry = manifest.registry[i];
    out->Section("r" + std::to_string(i + 1));
    out->Key(0, std::to_string(entry.root));
    out->Key(1, entry.key);
    out->Key(2, entry.value);
  }
  for (size_t i = 0; i < manifest.fonts.size(); ++i) {
    out->Section("n" + std::to_string(i + 1));
    out->Key(0, manifest.fonts[i].name);
    out->Key(1, manifest.fonts[i].file);
  }
  for (size_t i = 0; i < manifest.extraRemovals.size(); ++i) {
    out->Section("o" + std::to_string(i + 1));
    out->Key(0, std::to_string(manifest.extraRemovals[i].kind));
    out->Key(1, manifest.extraRemovals[i].path);
  }
  WriteRuns('a', manifest.runAfter, out);
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

size_t ItemCount(const Manifest& manifest) {
  return manifest.runBefore.size() + manifest.unregister.size() + manifest.iniEntries.size() +
         manifest.files.size() + manifest.folders.size() + manifest.registry.size() +
         manifest.fonts.size() + manifest.extraRemovals.size() + manifest.runAfter.size();
}

std::string IniValueText(const std::string& value) {
  if (value.empty()) return value;
  const char first = value.front();
  const char last = value.back();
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
