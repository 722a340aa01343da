/*
 * Splits a command line into words, picks the start mode from the first word, and builds the
 * relaunch parameters and the temporary folder path. SkipToWord and WordEnd take turns along the
 * same line: one finds where a word starts and the other where it stops. Quotes keep blanks inside
 * a word.
 */
#include "app/arguments.h"

namespace uninstall {
namespace {

bool IsBlank(char c) {
  const unsigned char code = static_cast<unsigned char>(c);
  // Byte 0 is not a blank, but ArgumentWords cuts the line at the first NUL before scanning.
  return code >= 1 && code <= 32;
}

// Skips blanks and empty pairs of quotes; gives the position where the next word begins.
size_t SkipToWord(const std::string& line, size_t position) {
  while (position < line.size()) {
    if (IsBlank(line[position])) {
      position++;
    } else if (line.compare(position, 2, "\"\"") == 0) {
      position += 2;
    } else {
      break;
    }
  }
  return position;
}

// Gives the position after the word that begins at `position`.
size_t WordEnd(const std::string& line, size_t position) {
  while (position < line.size() && !IsBlank(line[position])) {
    if (line[position] == '"') {
      // Jumps to the closing quote so blanks in between stay in the word; an unclosed quote takes
      // the rest of the line. For example, `a"b c"d e` gives `a"b c"d`, then `e`.
      const size_t close = line.find('"', position + 1);
      if (close == std::string::npos) return line.size();
      position = close;
    }
    position++;
  }
  return position;
}

}  // namespace

std::vector<std::string> ArgumentWords(const std::string& commandLine) {
  // The system hands the line over as a C string.
  const std::string line = commandLine.substr(0, commandLine.find('\0'));
  std::vector<std::string> words;
  size_t position = SkipToWord(line, 0);
  while (position < line.size()) {
    const size_t end = WordEnd(line, position);
    std::string word = line.substr(position, end - position);
    // Only a word quoted at both ends loses its quotes: `"C:\x y"` gives `C:\x y`, while inner
    // quotes stay.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
      word = word.substr(1, word.size() - 2);
    }
    words.push_back(std::move(word));
    position = SkipToWord(line, end);
  }
  if (!words.empty()) words.erase(words.begin());  // the program name
  return words;
}

std::string Argument(const std::vector<std::string>& words, size_t i) {
  // An index of 0 also gives "".
  return i >= 1 && i <= words.size() ? words[i - 1] : std::string();
}

StartMode ChooseMode(const std::string& argument1) {
  if (argument1 == "test") return StartMode::Test;
  if (argument1 == "end") return StartMode::End;
  return StartMode::Relocate;
}

std::string RelaunchParameters(const std::vector<std::string>& words) {
  // For example, words {"x", "y"} give " end x y", so the relaunched copy's first word is "end"
  // and ChooseMode picks End.
  std::string parameters = " end";
  for (const std::string& word : words) parameters += " " + word;
  return parameters;
}

std::string TempFolder(System& system) {
  std::string folder = system.TempPathAsGiven();
  // An empty temporary path becomes a lone backslash.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace uninstall
