#pragma once
#include <string>

#include "engine/run_context.h"

namespace uninstall {

// The key of the system font list under HKEY_LOCAL_MACHINE; the older family lacks the " NT".
std::string FontsKeyPath(bool ntFamily);

// One font: its entry in the font list (which writes the item's log line), then the loaded
// resource, then the file itself (no log line, no pruning).
void RemoveFont(RunContext& run, const std::string& fontsKeyPath, const std::string& valueName,
                const std::string& fontFile);

// Every font of the sections "n1".."nN", one progress step each, and one font-change broadcast
// after the last. Nothing at all, not even the version query, when there is no font.
void RunFontPhase(RunContext& run);

}  // namespace uninstall
