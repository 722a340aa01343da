/*
 * Builds a Plan from a script and its source facts. It reads the settings from the script's
 * "Uninstall.ini" profile, caps the phase counts to one shared item budget, reads the phase items,
 * simulates the uninstall run, then merges the run's results into the items and appends the
 * warnings. The capped copy of the settings drives the reading and the simulation. The original
 * settings supply the counts shown and the warnings, so the checks can compare the two.
 */
#include "tools/plan/build.h"

#include <algorithm>

#include "script/script_reader.h"
#include "tools/path_facts.h"
#include "tools/plan/checks.h"
#include "tools/plan/items.h"
#include "tools/plan/phases.h"
#include "tools/plan/run.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

// The folders that the climb after an item removes when they are left empty, up to the first
// one that other applications share (which is never empty in practice).
std::vector<std::string> MayRemove(const std::string& path) {
  // Stops at the first folder that is a drive root, AppHome or System folder, and leaves that
  // folder out; None and UserContent folders are kept, so a climb through the user's Desktop still
  // lists it.
  std::vector<std::string> folders;
  for (const std::string& folder : ClimbChain(path)) {
    const FolderRole role = RoleOfFolder(folder);
    if (role != FolderRole::None && role != FolderRole::UserContent) break;
    folders.push_back(folder);
  }
  return folders;
}

// The path whose removal starts a climb, when the item's first line comes from one.
std::string PrunedPath(const PlanItem& item) {
  // An empty log means the run recorded nothing for the item, so no climb path is given for it.
  if (item.log.empty()) return "";
  if (item.action == "file" || item.action == "folder") return item.values.back().second;
  if (item.action == "ini") return item.values.front().second;
  return "";
}

void MergeRun(const SimulatedRun& run, Plan* plan) {
  plan->start.log = run.start;
  // Run items are matched to plan items by position across all phases in order. Step keeps
  // counting past run.items, so items beyond what the run recorded keep an empty log.
  size_t step = 0;
  for (PlanPhase& phase : plan->phases) {
    for (PlanItem& item : phase.items) {
      if (step < run.items.size()) item.log = run.items[step];
      ++step;
      if (!plan->assumeInstalled) item.mayRemove = MayRemove(PrunedPath(item));
      if (item.action == "ini" && !item.log.empty()) {
        item.condition = "only when no entry is left in the ini file";
      }
    }
  }
  plan->closing = run.closing;
  plan->log = run.log;
  plan->pausedLines = run.pausedLines;
  // The start item's climb begins at the installed script path itself.
  if (!plan->assumeInstalled) plan->start.mayRemove = MayRemove(plan->installedScriptPath);
}

}  // namespace

Plan BuildPlan(const ScriptIndex& script, const PlanSource& source) {
  Plan plan;
  plan.uninstallerFile = source.uninstallerFile;
  plan.scriptFile = source.scriptFile;
  plan.installedScriptPath = source.installedScriptPath;
  plan.installedScriptFrom = source.installedScriptFrom;
  plan.bitmapChecked = source.bitmapChecked;
  plan.bitmapWidth = source.bitmapWidth;
  plan.bitmapHeight = source.bitmapHeight;
  plan.assumeInstalled = source.assumeInstalled;
  plan.start.action = "file";
  plan.start.summary = "delete the installed script " + source.installedScriptPath;
  plan.start.values = {{"path", source.installedScriptPath}};

  IndexedProfile profile(script);
  ScriptReader reader(profile, "Uninstall.ini");
  SettingsTable settings;
  settings.Load(reader);
  plan.hasBitmapSetting = settings.SettingIsOn(HasBitmap);

  SettingsTable planned = settings;
  // The budget is handed out in kPhases order, and negative counts count as zero. With a budget of
  // 100 and counts 70, 50 and 10, the planned counts are 70, 30 and 0.
  int32_t budget = kPlanItemLimit;
  for (const PhaseSections& kind : kPhases) {
    const int32_t count = std::max(settings.SettingAsInt(kind.count), 0);
    if (count > budget) planned.Set(kind.count, std::to_string(budget));
    budget -= std::min(count, budget);
  }
  Installation installation;
  ReadPhases(script, planned, &plan.phases, &installation);
  for (PlanPhase& phase : plan.phases) {
    // Phase numbers start at 1, so kPhases is indexed one lower. Text and count come from the
    // original settings, so a count above the budget still shows as written.
    phase.countText = settings.Text(kPhases[phase.number - 1].count);
    phase.count = settings.SettingAsInt(kPhases[phase.number - 1].count);
    // Sums the uncapped counts, clamped at zero; CheckAccounting compares this total with
    // TotalSteps.
    plan.items += std::max(phase.count, 0);
  }
  plan.totalSteps = settings.SettingAsInt(TotalSteps);
  plan.totalStepsText = settings.Text(TotalSteps);
  if (IsAbsolutePath(source.installedScriptPath)) {
    installation.files.push_back(source.installedScriptPath);
  }
  // Without assumeInstalled the simulation gets an empty Installation, and the one filled above is
  // not passed on.
  const SimulatedRun run = SimulateRun(script, planned, source.installedScriptPath,
                                       source.assumeInstalled ? installation : Installation());
  MergeRun(run, &plan);
  AddWarnings(script, settings, run, &plan);
  return plan;
}

}  // namespace uninstall::builder
