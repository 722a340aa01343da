#pragma once
// Uninstall script texts for the tests, on the host and under Wine alike: the settings of
// section "s" named by their roles, then the action sections in the order they were first named.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "script/settings.h"

namespace uninstall::test {

class ScriptText {
 public:
  using Keys = std::vector<std::pair<std::string, std::string>>;

  ScriptText& Set(Setting setting, const std::string& text) {
    settings_[setting] = text;
    return *this;
  }
  // Every setting, the unnamed ones too, as "0" unless set otherwise.
  ScriptText& SetAllToZero() {
    for (int i = 0; i < kSettingCount; ++i) settings_.emplace(i, "0");
    return *this;
  }
  std::string Get(Setting setting) const {
    const auto found = settings_.find(setting);
    return found == settings_.end() ? std::string() : found->second;
  }

  // One key of an action section, replaced when it is there; the section is made when missing.
  ScriptText& Put(const std::string& section, const std::string& key, const std::string& value) {
    Keys& keys = Section(section);
    for (auto& entry : keys) {
      if (entry.first == key) {
        entry.second = value;
        return *this;
      }
    }
    keys.emplace_back(key, value);
    return *this;
  }

  // Leaves out one key; section "s" names the settings by number.
  ScriptText& Remove(const std::string& section, const std::string& key) {
    if (section == "s") {
      for (auto it = settings_.begin(); it != settings_.end(); ++it) {
        if (std::to_string(it->first) == key) {
          settings_.erase(it);
          break;
        }
      }
      return *this;
    }
    Keys& keys = Section(section);
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      if (it->first == key) {
        keys.erase(it);
        break;
      }
    }
    return *this;
  }

  // Items, each raising its phase's count and TotalSteps by one. Put writes what no item can
  // (odd numbers, texts where numbers belong).
  ScriptText& AddRunBefore(const std::string& file, const std::string& parameters, int show,
                           int wait) {
    return AddRun('b', RunBeforeCount, file, parameters, show, wait);
  }
  ScriptText& AddRunAfter(const std::string& file, const std::string& parameters, int show,
                          int wait) {
    return AddRun('a', RunAfterCount, file, parameters, show, wait);
  }
  ScriptText& AddUnregister(const std::string& path) {
    return Put("u", std::to_string(Count(UnregisterCount)), path);
  }
  // Numbered from 0, unlike the other sections.
  ScriptText& AddIni(const std::string& file, const std::string& section, const std::string& key) {
    const std::string name = "i" + std::to_string(Count(IniCount) - 1);
    return Put(name, "0", file).Put(name, "1", section).Put(name, "2", key);
  }
  ScriptText& AddFile(const std::string& path) {
    return Put("f", std::to_string(Count(FileCount)), path);
  }
  ScriptText& AddFolder(const std::string& path) {
    return Put("e", std::to_string(Count(FolderCount)), path);
  }
  ScriptText& AddRegistry(int root, const std::string& key, const std::string& value) {
    const std::string name = "r" + std::to_string(Count(RegistryCount));
    return Put(name, "0", std::to_string(root)).Put(name, "1", key).Put(name, "2", value);
  }
  ScriptText& AddFont(const std::string& name, const std::string& file) {
    const std::string section = "n" + std::to_string(Count(FontCount));
    return Put(section, "0", name).Put(section, "1", file);
  }
  ScriptText& AddExtra(int kind, const std::string& path) {
    const std::string name = "o" + std::to_string(Count(ExtraCount));
    return Put(name, "0", std::to_string(kind)).Put(name, "1", path);
  }

  // Empty when nothing was set or added.
  std::string Text(const std::string& lineEnd = "\r\n") const {
    std::string text = settings_.empty() ? std::string() : "[s]" + lineEnd;
    for (const auto& [index, value] : settings_) {
      text += std::to_string(index) + "=" + value + lineEnd;
    }
    for (const auto& [name, keys] : sections_) {
      text += "[" + name + "]" + lineEnd;
      for (const auto& [key, value] : keys) text += key + "=" + value + lineEnd;
    }
    return text;
  }

 private:
  Keys& Section(const std::string& name) {
    for (auto& section : sections_) {
      if (section.first == name) return section.second;
    }
    sections_.push_back({name, {}});
    return sections_.back().second;
  }
  // Raises the count setting and TotalSteps; gives the new count.
  int Count(Setting setting) {
    Set(TotalSteps, std::to_string(TextAsInt(Get(TotalSteps)) + 1));
    const int count = TextAsInt(Get(setting)) + 1;
    Set(setting, std::to_string(count));
    return count;
  }
  ScriptText& AddRun(char letter, Setting countSetting, const std::string& file,
                     const std::string& parameters, int show, int wait) {
    const std::string name = letter + std::to_string(Count(countSetting));
    return Put(name, "0", file)
        .Put(name, "1", parameters)
        .Put(name, "2", std::to_string(show))
        .Put(name, "3", std::to_string(wait));
  }

  std::map<int, std::string> settings_;
  std::vector<std::pair<std::string, Keys>> sections_;
};

// The wizard texts of the example installation that the run tests and the fault sweep share.
inline ScriptText ExampleTexts() {
  ScriptText script;
  script.Set(DoneTitleText, "Done")
      .Set(DoneSubtitleText, "All gone.")
      .Set(DeletedFileText, "Deleted file")
      .Set(RemovedFolderText, "Removed folder")
      .Set(FinishedText, "Finished.")
      .Set(CancelQuestionText, "Really cancel?")
      .Set(UnregisteredText, "Unregistered")
      .Set(FinishButtonText, "Finish")
      .Set(WindowCaption, "Example Uninstall")
      .Set(OfferOpenFlag, "1")
      .Set(OpenTarget, "http://example.com/thanks");
  return script;
}

}  // namespace uninstall::test
