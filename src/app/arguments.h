#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/system.h"

namespace uninstall {

// The words of a command line after the program name: blanks are the bytes 1 to 32, double
// quotes group blanks into a word (to the next quote or the end of the line), an empty pair of
// quotes where a word would begin is skipped, and a word enclosed in quotes loses them.
std::vector<std::string> ArgumentWords(const std::string& commandLine);

// Argument i, counted from 1; "" beyond the count.
std::string Argument(const std::vector<std::string>& words, size_t i);

enum class StartMode { Test, Relocate, End };
// "test" and "end" byte for byte; anything else relocates.
StartMode ChooseMode(const std::string& argument1);

// " end", then a blank and each word as ArgumentWords gave it (nothing quoted again).
std::string RelaunchParameters(const std::vector<std::string>& words);

// The system's temporary folder, always ending in a backslash.
std::string TempFolder(System& system);

}  // namespace uninstall
