// Random command lines through the argument rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/arguments.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uninstall;
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = ArgumentWords(line);
  size_t bytes = 0;
  for (const std::string& word : words) {
    // An empty pair of quotes never starts a word, so no word comes out empty.
    Check(!word.empty());
    Check(word.find('\0') == std::string::npos);
    bytes += word.size();
  }
  Check(bytes <= size);
  Check(Argument(words, words.size() + 1).empty());
  // The relaunched copy always sees "end" first, whatever followed it.
  const std::vector<std::string> again = ArgumentWords("Uninstall.exe" + RelaunchParameters(words));
  Check(!again.empty() && ChooseMode(Argument(again, 1)) == StartMode::End);
  return 0;
}
