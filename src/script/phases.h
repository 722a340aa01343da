#pragma once
#include <cstdint>

#include "script/settings.h"

namespace uninstall {

// The nine phases of a run, in the order the run carries them out.
enum class Phase : uint8_t {
  RunBefore,
  Unregister,
  Ini,
  Files,
  Folders,
  Registry,
  Fonts,
  Extra,
  RunAfter,
};
constexpr int kPhaseCount = 9;

// Where a phase finds its items in the script.
struct PhaseSections {
  Setting count;  // the setting that counts its items
  Phase phase;
  char letter;       // of its list section ("f") or its numbered sections ("b1", "b2", ...)
  bool listSection;  // keys "1".."N" of one section, rather than numbered sections
  int8_t first;      // the first item number: 0 for ini entries, 1 for every other kind
};

// Indexed by Phase, which is also the order of the run.
inline constexpr PhaseSections kPhases[kPhaseCount] = {
    {RunBeforeCount, Phase::RunBefore, 'b', false, 1},
    {UnregisterCount, Phase::Unregister, 'u', true, 1},
    {IniCount, Phase::Ini, 'i', false, 0},
    {FileCount, Phase::Files, 'f', true, 1},
    {FolderCount, Phase::Folders, 'e', true, 1},
    {RegistryCount, Phase::Registry, 'r', false, 1},
    {FontCount, Phase::Fonts, 'n', false, 1},
    {ExtraCount, Phase::Extra, 'o', false, 1},
    {RunAfterCount, Phase::RunAfter, 'a', false, 1},
};

constexpr bool IndexedByPhase() {
  for (int i = 0; i < kPhaseCount; ++i) {
    if (static_cast<int>(kPhases[i].phase) != i) return false;
  }
  return true;
}
static_assert(IndexedByPhase(), "kPhases must list the phases in the order of Phase");

constexpr const PhaseSections& SectionsOf(Phase phase) { return kPhases[static_cast<int>(phase)]; }

}  // namespace uninstall
