/*
 * Reads the values of a registry export. The bytes are first turned into UTF-8 by their byte order
 * mark, or from the given code page when there is none. The first line must then be one of the two
 * headers, and each later line goes to Reader, which tracks the current key, whether it is marked
 * for deletion and whether a hex value goes on. An error is thrown as RegError with its line
 * number and caught in ReadRegExport, so values is set only when the whole file reads.
 */
#include "tools/reg_export.h"

#include <sstream>

#include "platform/registry.h"
#include "tools/manifest_values.h"

namespace uninstall::builder {
namespace {

struct RegError {
  std::string message;
};

[[noreturn]] void Fail(size_t line, const std::string& message) {
  throw RegError{"line " + std::to_string(line) + ": " + message};
}

// Decodes from byte 2, past the byte order mark, and ignores an odd last byte. A high surrogate
// followed by a low one joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600. A lone surrogate becomes U+FFFD.
std::string FromUtf16(const std::string& bytes, bool bigEndian) {
  std::string out;
  const auto unit = [&](size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? uint32_t(first << 8 | second) : uint32_t(second << 8 | first);
  };
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(code >= 0xD800 && code < 0xE000 ? 0xFFFD : code, &out);
  }
  return out;
}

std::string AsUtf8(const std::string& bytes, Codepage codepage) {
  if (bytes.rfind("\xFF\xFE", 0) == 0) return FromUtf16(bytes, false);
  if (bytes.rfind("\xFE\xFF", 0) == 0) return FromUtf16(bytes, true);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
  return ToUtf8(bytes, codepage);
}

// A quoted name or string starting at `at` (on the opening quote), with \\ and \" undone; `at`
// ends after the closing quote.
std::string Quoted(const std::string& text, size_t* at, size_t line) {
  std::string out;
  for (size_t i = *at + 1; i < text.size(); ++i) {
    // A backslash takes the next character as it is, so \" does not end the string.
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[++i];
    } else if (text[i] == '"') {
      *at = i + 1;
      return out;
    } else {
      out += text[i];
    }
  }
  Fail(line, "a quotation mark is missing");
}

class Reader {
 public:
  explicit Reader(std::vector<RegValue>* values) : values_(values) {}

  // After a value line that ends in a backslash, lines are skipped until one no longer ends in
  // one; empty lines and lines starting with ; are comments.
  void Line(const std::string& text, size_t line) {
    if (continued_) {
      continued_ = !text.empty() && text.back() == '\\';
    } else if (text.empty() || text[0] == ';') {
    } else if (text[0] == '[') {
      Key(text, line);
    } else if (text[0] == '"' || text[0] == '@') {
      Value(text, line);
    } else {
      Fail(line, "neither a key, a value nor a comment: " + text);
    }
  }

 private:
  void Key(const std::string& text, size_t line) {
    const size_t end = text.rfind(']');
    if (end == std::string::npos) Fail(line, "a key without its closing ]");
    // The key lies between [ and the last ]. A leading - marks a deleted key, and its values are
    // skipped until the next key line.
    std::string path = text.substr(1, end - 1);
    deleted_ = !path.empty() && path[0] == '-';
    if (deleted_) return;
    const size_t slash = path.find('\\');
    const std::string rootName = path.substr(0, slash);
    int32_t root = 0;
    if (!ParseRootName(rootName, &root)) Fail(line, rootName + " is not a registry root");
    root_ = RootShortName(root);
    key_ = slash == std::string::npos ? "" : path.substr(slash + 1);
    inKey_ = true;
  }

  void Value(const std::string& text, size_t line) {
    size_t at = 1;  // after @, the unnamed value
    std::string name;
    if (text[0] == '"') {
      at = 0;
      name = Quoted(text, &at, line);
    }
    if (at >= text.size() || text[at] != '=') Fail(line, "= is missing after the value name");
    const std::string data = text.substr(at + 1);
    // A value set to - is a deletion and is skipped, as is any value under a deleted key; only
    // after that must a key have been read.
    if (data == "-" || deleted_) return;
    if (!inKey_) Fail(line, "a value before any key");
    // A quoted string is parsed only to check for its closing quote; the data itself is not kept.
    if (!data.empty() && data[0] == '"') {
      size_t end = 0;
      Quoted(data, &end, line);
    } else {
      continued_ = !data.empty() && data.back() == '\\';
    }
    values_->push_back({root_, key_, name});
  }

  std::vector<RegValue>* values_;
  std::string root_;
  std::string key_;
  bool inKey_ = false;
  bool deleted_ = false;
  bool continued_ = false;  // a hex value goes on in the next line
};

}  // namespace

bool ReadRegExport(const std::string& bytes, Codepage codepage, std::vector<RegValue>* values,
                   std::string* error) {
  std::istringstream lines(AsUtf8(bytes, codepage));
  std::string text;
  std::vector<RegValue> read;
  try {
    size_t line = 0;
    Reader reader(&read);
    while (std::getline(lines, text)) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (++line == 1) {
        if (text != "REGEDIT4" && text != "Windows Registry Editor Version 5.00") {
          Fail(line, "not a registry export (REGEDIT4 or Windows Registry Editor Version 5.00)");
        }
        continue;
      }
      reader.Line(text, line);
    }
    if (line == 0) Fail(1, "the file is empty");
  } catch (const RegError& failed) {
    *error = failed.message;
    return false;
  }
  *values = std::move(read);
  return true;
}

}  // namespace uninstall::builder
