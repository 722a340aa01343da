/*
 * Turns the parsed settings, the script's sections, the trailer facts and the simulated run into
 * readable warnings appended to plan->warnings. AddWarnings runs the checks in a fixed order,
 * which is also the order of the messages: trailer, settings, repeated sections, counts against
 * sections or list keys, item checks, progress accounting, and what the simulation left behind.
 * The count checks take the original settings as given and compare them with the planned counts of
 * the phases. IsCleanInteger and IntegerProblem judge single numbers for both the setting checks
 * and the item checks.
 */
#include "tools/plan/checks.h"

#include <algorithm>
#include <set>

#include "text/ascii.h"
#include "tools/path_facts.h"
#include "tools/plan/phases.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain decimal without leading zeros, as item numbers and list keys are written.
bool IsPlainNumber(const std::string& text) {
  // "0" is plain but "05" is not, so a zero-padded number counts as unread rather than as its
  // value. The ten-digit cap keeps std::stoll in range.
  return AllDigits(text) && (text == "0" || text[0] != '0') && text.size() <= 10;
}

// "r4, r5, r6 and 12 more".
std::string ShortList(const std::vector<std::string>& names) {
  std::string text;
  // With seven names, the first five are joined and " and 2 more" is added.
  const size_t shown = std::min<size_t>(names.size(), 5);
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
  return text;
}

void CheckSettings(const SettingsTable& settings, Plan* plan) {
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingKind kind = RoleOf(i).kind;
    const std::string& text = settings.Text(i);
    const std::string label = "setting " + SettingLabel(i);
    // A flag only counts as off when its text is exactly "0". Any other text, empty included, is
    // reported. Integer-like kinds go to IntegerProblem, which stays quiet on empty text.
    if (kind == SettingKind::Flag && text != "0" && text != "1") {
      plan->warnings.push_back(
          label + (text.empty()
                       ? " is empty or missing, which counts as on"
                       : " is " + Quoted(text) + ", which counts as on (only \"0\" is off)"));
    } else if (kind == SettingKind::Integer || kind == SettingKind::Color ||
               kind == SettingKind::Count) {
      const std::string problem = IntegerProblem(label, text);
      if (!problem.empty()) plan->warnings.push_back(problem);
    }
  }
  if (settings.Text(StartButtonText) == settings.Text(FinishButtonText)) {
    plan->warnings.push_back(
        "StartButtonText and FinishButtonText are the same: the first click ends the program and "
        "nothing is removed");
  }
}

void CheckRepeatedSections(const ScriptIndex& script, Plan* plan) {
  std::set<std::string> reported;
  for (const ScriptIndex::Section& section : script.Sections()) {
    // Names are compared lower-case and reported once, however many entries carry the repeated
    // flag.
    if (section.repeated && reported.insert(LowerAscii(section.name)).second) {
      plan->warnings.push_back("section [" + section.name +
                               "] appears more than once: only the first is read");
    }
  }
}

// Sections of a numbered kind: which are read, which are missing, which are never read.
void CheckNumberedSections(const ScriptIndex& script, const PhaseSections& kind, int32_t count,
                           Plan* plan) {
  const std::string countName = RoleOf(kind.count).name;
  const int64_t first = kind.first;
  // The read range is first to first+count-1. With first 1 and count 3 it is 1 to 3. A zero or
  // negative count gives last = first-1, so no section is in range and every numbered one is
  // unread.
  const int64_t last = first + std::max(count, 0) - 1;
  std::set<int64_t> present;
  std::vector<std::string> unread;
  for (const ScriptIndex::Section& section : script.Sections()) {
    const std::string name = LowerAscii(section.name);
    // Repeated entries were already reported. The name is lowered, so the match against
    // kind.letter ignores case.
    if (section.repeated || name.empty() || name[0] != kind.letter) continue;
    const std::string number = name.substr(1);
    if (number.empty()) {
      plan->warnings.push_back(
          "section [" + section.name + "] is never read: " + PhaseName(kind.phase) +
          " items are the numbered sections " + kind.letter + std::to_string(first) + ", " +
          kind.letter + std::to_string(first + 1) + ", ...");
      continue;
    }
    // A suffix that is not all digits names some other section that only starts with the letter,
    // so that section is left alone.
    if (!AllDigits(number)) continue;
    // Leading zeros or more than ten digits give -1, which is out of range, so the section is
    // listed as unread.
    const int64_t value = IsPlainNumber(number) ? std::stoll(number) : -1;
    if (value >= first && value <= last) {
      present.insert(value);
    } else {
      unread.push_back("[" + section.name + "]");
    }
  }
  if (!unread.empty()) {
    plan->warnings.push_back("section" + std::string(unread.size() > 1 ? "s " : " ") +
                             ShortList(unread) + (unread.size() > 1 ? " are" : " is") +
                             " never read (" + countName + " is " + std::to_string(count) +
                             "; items are numbered from " + std::to_string(first) + ")");
  }
  // The set holds each number once, so the difference is the number of unfilled slots. With first
  // 1, count 10 and present {1, 2}, missing is 8.
  const int64_t missing = last - first + 1 - static_cast<int64_t>(present.size());
  if (missing > 0) {
    std::vector<std::string> names;
    // At most five names are collected, so ShortList adds no tail of its own. The true remainder
    // is added from missing: in the example above, numbers 3 to 7 and then " and 3 more".
    for (int64_t n = first; n <= last && names.size() < 5; ++n) {
      if (!present.count(n)) names.push_back(kind.letter + std::to_string(n));
    }
    std::string list = ShortList(names);
    if (missing > static_cast<int64_t>(names.size())) {
      list += " and " + std::to_string(missing - names.size()) + " more";
    }
    plan->warnings.push_back(countName + " is " + std::to_string(count) + " but " +
                             (missing == 1 ? "section " : "sections ") + list +
                             (missing == 1 ? " is" : " are") +
                             " missing: read as empty, and still counted");
  }
}

void CheckListSection(const ScriptIndex& script, const PhaseSections& kind, int32_t count,
                      Plan* plan) {
  const std::string countName = RoleOf(kind.count).name;
  const std::string name(1, kind.letter);
  for (const ScriptIndex::Section& section : script.Sections()) {
    const std::string lower = LowerAscii(section.name);
    // For list kinds, sections named like numbered items are reported, because only keys of the
    // single-letter section are read.
    if (lower.size() > 1 && lower[0] == kind.letter && AllDigits(lower.substr(1))) {
      plan->warnings.push_back("section [" + section.name +
                               "] is never read: " + PhaseName(kind.phase) +
                               " are the keys 1, 2, ... of section [" + name + "]");
    }
  }
  const ScriptIndex::Section* section = script.Find(name);
  std::set<int64_t> present;
  std::vector<std::string> unread;
  std::set<std::string> seen;
  if (section) {
    for (const std::string& key : ScriptIndex::KeyNames(*section)) {
      // Keys are compared without case; the first one wins and each later duplicate is reported
      // and skipped.
      if (!seen.insert(LowerAscii(key)).second) {
        plan->warnings.push_back("key " + key + " appears more than once in section [" + name +
                                 "]: only the first is read");
        continue;
      }
      const int64_t value = IsPlainNumber(key) ? std::stoll(key) : -1;
      if (value >= 1 && value <= count) {
        present.insert(value);
      } else if (!key.empty() && key[0] != ';') {
        unread.push_back(key);
      }
    }
  }
  if (!unread.empty()) {
    plan->warnings.push_back("key" + std::string(unread.size() > 1 ? "s " : " ") +
                             ShortList(unread) + " of section [" + name + "] " +
                             (unread.size() > 1 ? "are" : "is") + " never read (" + countName +
                             " is " + std::to_string(count) + "; keys run from 1)");
  }
  // When the section is absent, present stays empty, so every key from 1 to count is reported
  // missing.
  const int64_t missing = std::max<int64_t>(count, 0) - static_cast<int64_t>(present.size());
  if (missing > 0) {
    std::vector<std::string> names;
    for (int64_t n = 1; n <= count && names.size() < 5; ++n) {
      if (!present.count(n)) names.push_back(std::to_string(n));
    }
    std::string list = ShortList(names);
    if (missing > static_cast<int64_t>(names.size())) {
      list += " and " + std::to_string(missing - names.size()) + " more";
    }
    plan->warnings.push_back(countName + " is " + std::to_string(count) + " but section [" + name +
                             "] lacks " + (missing == 1 ? "key " : "keys ") + list +
                             ": read as empty, and still counted");
  }
}

void CheckCounts(const ScriptIndex& script, const SettingsTable& settings, Plan* plan) {
  for (const PhaseSections& kind : kPhases) {
    const int32_t count = settings.SettingAsInt(kind.count);
    // The count is the original setting. Planned is what the budget in BuildPlan allowed, taken
    // from plan->phases indexed by kind.phase.
    const int32_t planned = plan->phases[static_cast<int>(kind.phase)].planned;
    if (count > planned) {
      plan->warnings.push_back(std::string(RoleOf(kind.count).name) + " is " +
                               std::to_string(count) + ": only the first " +
                               std::to_string(planned) + " items are planned (" +
                               std::to_string(kPlanItemLimit) + " in all phases together)");
    }
    if (kind.listSection) {
      CheckListSection(script, kind, count, plan);
    } else {
      CheckNumberedSections(script, kind, count, plan);
    }
  }
}

void CheckTrailer(Plan* plan) {
  const std::string& path = plan->installedScriptPath;
  // An empty path read from the trailer gets its own warning. A relative path is reported unless
  // it came from the script file.
  if (plan->installedScriptFrom == "trailer" && path.empty()) {
    plan->warnings.push_back(
        "the trailer holds no script path: the uninstaller ends at once and removes nothing");
  } else if (plan->installedScriptFrom != "script file" && !path.empty() && !IsAbsolutePath(path)) {
    plan->warnings.push_back("the installed script path " + path +
                             " is not a full path: the uninstaller looks for it in the "
                             "temporary folder and ends at once when it is not there");
  }
  // The bitmap checks run only when the caller looked at the trailer. A picture counts only when
  // both width and height are positive.
  if (!plan->bitmapChecked) return;
  const bool hasPicture = plan->bitmapWidth > 0 && plan->bitmapHeight > 0;
  if (plan->hasBitmapSetting && !hasPicture) {
    plan->warnings.push_back(
        "HasBitmap is on but the trailer holds no bitmap the uninstaller can decode: the header "
        "shows no picture");
  } else if (!plan->hasBitmapSetting && hasPicture) {
    plan->warnings.push_back("the trailer holds a bitmap but HasBitmap is off: it is never shown");
  }
}

void CheckAccounting(Plan* plan) {
  // With 10 items, TotalSteps 8 gives "full 2 items before the end", 12 gives the jump at the end,
  // and 0 or less keeps the bar empty until the end.
  if (plan->totalSteps == plan->items) return;
  std::string effect;
  if (plan->totalSteps <= 0) {
    effect = "the bar stays empty until it jumps to full at the end";
  } else if (plan->totalSteps < plan->items) {
    effect = "the bar is full " + std::to_string(plan->items - plan->totalSteps) +
             " items before the end";
  } else {
    effect = "the bar jumps to full at the end";
  }
  plan->warnings.push_back("TotalSteps is " + std::to_string(plan->totalSteps) +
                           " but the run counts " + std::to_string(plan->items) +
                           " items: " + effect);
}

void CheckSimulation(const SimulatedRun& run, Plan* plan) {
  for (const std::string& folder : run.leftBehind) {
    plan->warnings.push_back("after the run, the folder " + folder + " is left behind");
  }
  for (const std::string& program : run.startedMissing) {
    plan->warnings.push_back("the run starts " + program + " after an earlier phase removed it");
  }
}

}  // namespace

bool IsCleanInteger(const std::string& text) {
  // "+12" skips its sign and passes. "-" alone leaves empty digits and fails. "3000000000" has ten
  // digits but lies above INT32_MAX, so it fails too. The ten-digit cap keeps std::stoll from
  // overflowing.
  const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (!AllDigits(text.substr(digits)) || text.size() - digits > 10) return false;
  const int64_t value = std::stoll(text);
  return value >= INT32_MIN && value <= INT32_MAX;
}

std::string IntegerProblem(const std::string& label, const std::string& text) {
  // Empty text gives no message. Any other text that is not clean is reported with the number
  // TextAsInt turns it into.
  if (text.empty() || IsCleanInteger(text)) return "";
  return label + " is " + Quoted(text) + ", which converts to " + std::to_string(TextAsInt(text));
}

void AddWarnings(const ScriptIndex& script, const SettingsTable& settings, const SimulatedRun& run,
                 Plan* plan) {
  // This call order is the order in which the warnings appear.
  CheckTrailer(plan);
  CheckSettings(settings, plan);
  CheckRepeatedSections(script, plan);
  CheckCounts(script, settings, plan);
  AddItemWarnings(script, plan);
  CheckAccounting(plan);
  CheckSimulation(run, plan);
}

}  // namespace uninstall::builder
