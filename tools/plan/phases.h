#pragma once
#include <cstdint>

#include "script/phases.h"

namespace uninstall::builder {

// How a plan names a phase.
inline const char* PhaseName(Phase phase) {
  static const char* const kNames[kPhaseCount] = {
      "run before", "unregister libraries", "ini entries", "files", "folders", "registry values",
      "fonts",      "extra removals",       "run after",
  };
  return kNames[static_cast<int>(phase)];
}

// A plan numbers the phases 1 to 9 in the order of the run.
inline int PhaseNumber(Phase phase) { return static_cast<int>(phase) + 1; }

// A plan lists at most this many items, all phases together, so that an absurd count (every
// item past the sections present reads as empty) cannot keep it busy for long.
constexpr int32_t kPlanItemLimit = 100000;

}  // namespace uninstall::builder
