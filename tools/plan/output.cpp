/*
 * Renders a Plan in three ways: readable text, the bare log lines, or JSON. Text output writes the
 * script's bytes unchanged. The JSON route passes every script-derived string through ToUtf8 with
 * the given codepage, while fixed words such as the action, key, phase name and condition go in as
 * they are. PrintItem and Label serve the text form; ItemJson builds each item object for
 * PlanJson.
 */
#include "tools/plan/output.h"

#include <nlohmann/json.hpp>

namespace uninstall::builder {
namespace {

// An empty section marks the start item. List items print as "f/3", numbered ones as "b1".
std::string Label(const PlanItem& item) {
  if (item.section.empty()) return "script";
  return item.key.empty() ? item.section : item.section + "/" + item.key;
}

// Log lines follow under a "      | " prefix, then the condition in parentheses, then the folders
// the climb may remove.
void PrintItem(const PlanItem& item, std::ostream& out) {
  out << "  " << Label(item) << ": " << item.summary << "\n";
  for (const std::string& line : item.log) out << "      | " << line << "\n";
  if (!item.condition.empty()) out << "      (" << item.condition << ")\n";
  if (!item.mayRemove.empty()) {
    out << "      then, each if left empty:";
    // The first folder takes a space and the rest a comma: {"C:\A", "C:\B"} prints " C:\A, C:\B".
    for (size_t i = 0; i < item.mayRemove.size(); ++i) {
      out << (i == 0 ? " " : ", ") << item.mayRemove[i];
    }
    out << "\n";
  }
}

// Any installedScriptFrom other than "trailer" or "option" prints as "no program file given". The
// bitmap line has three states: off, on but unchecked, or the measured size.
void PrintHeader(const Plan& plan, std::ostream& out) {
  if (!plan.uninstallerFile.empty()) out << "Uninstaller:       " << plan.uninstallerFile << "\n";
  out << "Script read from:  " << plan.scriptFile << "\n";
  const std::string from = plan.installedScriptFrom == "trailer"  ? "from the trailer"
                           : plan.installedScriptFrom == "option" ? "given with --installed-as"
                                                                  : "no program file given";
  out << "Installed script:  " << plan.installedScriptPath << " (" << from << ")\n";
  out << "Header bitmap:     ";
  if (!plan.hasBitmapSetting) {
    out << "off\n";
  } else if (!plan.bitmapChecked) {
    out << "on (no program file given to check it)\n";
  } else {
    out << plan.bitmapWidth << " x " << plan.bitmapHeight << "\n";
  }
  out << "Assuming:          "
      << (plan.assumeInstalled
              ? "right after the installation (every full path the script names exists)"
              : "nothing the script names exists (each item's own line only)")
      << "\n";
}

// The threshold of 96 matches logPauses in PlanJson. Ten paused lines print "about 40 ms". "item"
// is singular only for exactly one item.
void PrintProgress(const Plan& plan, std::ostream& out) {
  out << "\nProgress: " << plan.items << " item" << (plan.items == 1 ? "" : "s") << ", TotalSteps "
      << plan.totalSteps << ".";
  if (plan.totalSteps < 96) {
    out << " TotalSteps is below 96: the log pauses 4 ms on each of " << plan.pausedLines
        << " lines (about " << plan.pausedLines * 4 << " ms).\n";
  } else {
    out << " The log does not pause.\n";
  }
}

// "key" and "condition" appear only when non-empty, while "log" and "mayRemove" are always arrays,
// even when empty.
nlohmann::ordered_json ItemJson(const PlanItem& item, Codepage codepage) {
  const auto text = [codepage](const std::string& bytes) { return ToUtf8(bytes, codepage); };
  nlohmann::ordered_json json;
  json["section"] = text(item.section);
  if (!item.key.empty()) json["key"] = item.key;
  json["action"] = item.action;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [name, value] : item.values) values[name] = text(value);
  json["values"] = values;
  json["summary"] = text(item.summary);
  json["log"] = nlohmann::ordered_json::array();
  for (const std::string& line : item.log) json["log"].push_back(text(line));
  if (!item.condition.empty()) json["condition"] = item.condition;
  json["mayRemove"] = nlohmann::ordered_json::array();
  for (const std::string& folder : item.mayRemove) json["mayRemove"].push_back(text(folder));
  return json;
}

}  // namespace

// The start item comes first, then each phase, the closing lines, the progress and the warnings,
// or "No warnings." when there are none.
void PrintPlanText(const Plan& plan, std::ostream& out) {
  PrintHeader(plan, out);
  out << "\nStart\n";
  PrintItem(plan.start, out);
  for (const PlanPhase& phase : plan.phases) {
    out << "\nPhase " << phase.number << ", " << phase.name << ": " << phase.countName << " "
        << phase.count;
    // A phase whose count is zero or negative prints "skipped" and lists none of its items.
    if (phase.count <= 0) {
      out << ", skipped\n";
      continue;
    }
    // Shows when fewer items were planned than the count asks for.
    if (phase.planned < phase.count) out << " (the first " << phase.planned << " shown)";
    out << "\n";
    for (const PlanItem& item : phase.items) PrintItem(item, out);
  }
  out << "\nEnd\n";
  for (const std::string& line : plan.closing) out << "      | " << line << "\n";
  PrintProgress(plan, out);
  if (plan.warnings.empty()) {
    out << "\nNo warnings.\n";
    return;
  }
  out << "\n"
      << plan.warnings.size() << " warning" << (plan.warnings.size() == 1 ? "" : "s") << ":\n";
  for (const std::string& warning : plan.warnings) out << "  warning: " << warning << "\n";
}

// Nothing is added, so the output reads line for line like the run's own log.
void PrintPlanLines(const Plan& plan, std::ostream& out) {
  for (const std::string& line : plan.log) out << line << "\n";
}

// ordered_json keeps keys in insertion order, so the JSON fields follow the same sequence as the
// text form.
std::string PlanJson(const Plan& plan, Codepage codepage) {
  const auto text = [codepage](const std::string& bytes) { return ToUtf8(bytes, codepage); };
  nlohmann::ordered_json json;
  // An empty uninstaller file becomes JSON null rather than "".
  json["uninstaller"] = plan.uninstallerFile.empty() ? nlohmann::ordered_json()
                                                     : nlohmann::ordered_json(plan.uninstallerFile);
  json["script"] = plan.scriptFile;
  json["installedScript"] = {{"path", text(plan.installedScriptPath)},
                             {"from", plan.installedScriptFrom}};
  json["hasBitmap"] = plan.hasBitmapSetting;
  // Width and height are written only when a program file was checked.
  if (plan.bitmapChecked) {
    json["bitmap"] = {{"width", plan.bitmapWidth}, {"height", plan.bitmapHeight}};
  }
  json["assumeInstalled"] = plan.assumeInstalled;
  json["start"] = ItemJson(plan.start, codepage);
  json["phases"] = nlohmann::ordered_json::array();
  for (const PlanPhase& phase : plan.phases) {
    nlohmann::ordered_json entry = {{"number", phase.number},
                                    {"name", phase.name},
                                    {"countSetting", phase.countName},
                                    {"countText", text(phase.countText)},
                                    {"count", phase.count},
                                    {"planned", phase.planned}};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const PlanItem& item : phase.items) items.push_back(ItemJson(item, codepage));
    entry["items"] = std::move(items);
    json["phases"].push_back(std::move(entry));
  }
  json["closing"] = nlohmann::ordered_json::array();
  for (const std::string& line : plan.closing) json["closing"].push_back(text(line));
  json["log"] = nlohmann::ordered_json::array();
  for (const std::string& line : plan.log) json["log"].push_back(text(line));
  json["progress"] = {{"items", plan.items},
                      {"totalSteps", plan.totalSteps},
                      {"totalStepsText", text(plan.totalStepsText)},
                      {"logPauses", plan.totalSteps < 96},
                      {"pausedLines", plan.pausedLines}};
  json["warnings"] = nlohmann::ordered_json::array();
  for (const std::string& warning : plan.warnings) json["warnings"].push_back(text(warning));
  // File names are the local system's; never let one stop the output.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace uninstall::builder
