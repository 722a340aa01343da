#pragma once
#include <string>

namespace uninstall::builder {

// Names compare as the system compares them in ini files and paths: A to Z without case only.
inline std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace uninstall::builder
