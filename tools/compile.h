#pragma once
#include <string>

#include "tools/manifest.h"

namespace uninstall::builder {

// The complete uninstall script: all 52 keys of section "s" with the counts and TotalSteps
// derived from the lists, then the action sections in the order the run reads them. CRLF lines.
std::string CompileScript(const Manifest& manifest);

// Every item of every kind: one progress step each, so also TotalSteps.
size_t ItemCount(const Manifest& manifest);

// A value as it must be written after "key=" so that the profile reader gives it back unchanged:
// quoted when it has blanks at either end or a quotation mark at either end, which the reader
// would otherwise strip.
std::string IniValueText(const std::string& value);

}  // namespace uninstall::builder
