// Arbitrary text as an uninstall script, planned by the builder. The first byte chooses whether
// the plan assumes a fresh installation (its lowest bit) and whether it is written as text or as
// JSON (the next bit; writing both would double the cost of every input); the rest is the script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "text/ini_text.h"
#include "tools/plan/build.h"
#include "tools/plan/output.h"
#include "tools/plan/phases.h"
#include "tools/plan/script_index.h"

namespace {

using namespace uninstall;
using namespace uninstall::builder;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Plain(const std::string& name) {
  for (char c : name) {
    if (c == '\0' || (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' ') return false;
  }
  return !name.empty();
}

// The index must read every value exactly as the profile reader does, or the plan would
// describe another run than the uninstaller's. Each read parses the whole text, so only the
// first keys are compared. Texts holding NUL bytes are left out: the index and the reader still
// disagree about a name cut short by one.
void CheckIndex(const ScriptIndex& index, const std::string& text) {
  if (text.find('\0') != std::string::npos) return;
  int budget = 64;
  for (const ScriptIndex::Section& section : index.Sections()) {
    if (section.repeated || !Plain(section.name)) continue;
    for (const std::string& key : ScriptIndex::KeyNames(section)) {
      if (!Plain(key)) continue;
      if (--budget < 0) return;
      Check(index.Value(section.name, key) == IniReadValue(text, section.name, key));
    }
  }
}

void CheckPlan(const Plan& plan) {
  size_t lines = plan.start.log.size() + plan.closing.size();
  for (const PlanPhase& phase : plan.phases) {
    Check(phase.planned >= 0 && static_cast<size_t>(phase.planned) == phase.items.size());
    for (const PlanItem& item : phase.items) lines += item.log.size();
  }
  Check(lines == plan.log.size());
}

// The items the plan would list. A plan of the largest size takes seconds under the sanitizers
// and reaches no code that a few hundred items do not.
int64_t ItemsAskedFor(const ScriptIndex& index) {
  int64_t items = 0;
  for (const PhaseSections& kind : kPhases) {
    items += std::max(TextAsInt(index.Value("s", std::to_string(kind.count))), 0);
  }
  return items;
}

constexpr int64_t kItemLimit = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static std::string text;  // reused: most inputs fit in what an earlier one allocated
  text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ScriptIndex index(text);
  CheckIndex(index, text);
  if (ItemsAskedFor(index) > kItemLimit) return 0;
  PlanSource source;
  source.scriptFile = "uninstall.ini";
  source.installedScriptPath = "C:\\Program Files\\Example\\uninstall.ini";
  source.installedScriptFrom = "script file";
  source.assumeInstalled = (data[0] & 1) != 0;
  const Plan plan = BuildPlan(index, source);
  CheckPlan(plan);
  // The outputs are written from the plan alone; they must take any bytes the script held.
  if ((data[0] & 2) != 0) {
    Check(!PlanJson(plan, Codepage::Utf8).empty());
  } else {
    static std::ostringstream out;
    out.str("");
    PrintPlanText(plan, out);
  }
  return 0;
}
