#pragma once
#include <array>
#include <cstdint>

#include "script/settings.h"

namespace uninstall::builder {

// The nine phases of the run, in their order, with the sections each reads.
struct PhaseKind {
  int number;
  const char* name;
  Setting count;
  char letter;
  bool listSection;  // keys "1".."N" of one section, rather than numbered sections
  int32_t first;     // the first item number: 0 for ini entries, 1 for every other kind
};

inline const std::array<PhaseKind, 9>& Phases() {
  static const std::array<PhaseKind, 9> phases = {{
      {1, "run before", RunBeforeCount, 'b', false, 1},
      {2, "unregister libraries", UnregisterCount, 'u', true, 1},
      {3, "ini entries", IniCount, 'i', false, 0},
      {4, "files", FileCount, 'f', true, 1},
      {5, "folders", FolderCount, 'e', true, 1},
      {6, "registry values", RegistryCount, 'r', false, 1},
      {7, "fonts", FontCount, 'n', false, 1},
      {8, "extra removals", ExtraCount, 'o', false, 1},
      {9, "run after", RunAfterCount, 'a', false, 1},
  }};
  return phases;
}

// A plan lists at most this many items, all phases together, so that an absurd count (every
// item past the sections present reads as empty) cannot keep it busy for long.
constexpr int32_t kPlanItemLimit = 100000;

}  // namespace uninstall::builder
