#pragma once
#include <cstdint>
#include <string>

#include "engine/run_context.h"

namespace uninstall {

// "HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKDD" for 0..6; "" for any other index.
std::string RootShortName(int32_t rootIndex);
// 0x80000000 + index in unsigned 32-bit arithmetic; outside 0..6 a handle no system accepts.
uint32_t RootHandle(int32_t rootIndex);

// Deletes one value, logs "SHORT\key path\value name" whether or not that worked, then deletes
// the key and each key above it for as long as each holds no named value and no subkey.
void DeleteRegistryValueAndPrune(RunContext& run, int32_t rootIndex, const std::string& keyPath,
                                 const std::string& valueName);

}  // namespace uninstall
