#pragma once
#include <ostream>
#include <string>

#include "tools/codepage.h"
#include "tools/plan/model.h"

namespace uninstall::builder {

// The plan for people: phase by phase, each item with what it does and the exact log lines
// (after "  | "), then the progress accounting and the warnings. Texts are the script's bytes.
void PrintPlanText(const Plan& plan, std::ostream& out);

// Only the log lines, one per line, exactly as the run writes them.
void PrintPlanLines(const Plan& plan, std::ostream& out);

// The same as data. JSON is UTF-8, so the script's texts are converted from `codepage`.
std::string PlanJson(const Plan& plan, Codepage codepage);

}  // namespace uninstall::builder
