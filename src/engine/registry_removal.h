#pragma once
#include <cstdint>
#include <string>

#include "engine/run_context.h"

namespace uninstall {

// Deletes one value, logs "SHORT\key path\value name" whether or not that worked, then deletes
// the key and each key above it for as long as each holds no named value and no subkey.
void DeleteRegistryValueAndPrune(RunContext& run, int32_t rootIndex, const std::string& keyPath,
                                 const std::string& valueName);

}  // namespace uninstall
