#include "tools/codepage.h"

#include <cstdint>
#include <cstdio>

namespace uninstall::builder {
namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined map to the
// control characters of the same number, as the system's own conversion does.
constexpr uint32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

uint32_t Cp1252ToCodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

bool CodePointToCp1252(uint32_t code, char* byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    *byte = static_cast<char>(code);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == code) {
      *byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendUtf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Decodes one character at `at`; false for a malformed or overlong sequence or a surrogate.
bool NextCodePoint(const std::string& text, size_t* at, uint32_t* code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*at);
  int extra = 0;
  uint32_t value = 0;
  uint32_t minimum = 0;
  if (lead < 0x80) {
    *code = lead;
    ++*at;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (*at + extra >= text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(*at + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *code = value;
  *at += extra + 1;
  return true;
}

std::string Describe(uint32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

}  // namespace

bool ParseCodepage(const std::string& name, Codepage* codepage) {
  if (name == "1252" || name == "windows-1252") {
    *codepage = Codepage::Windows1252;
  } else if (name == "utf-8" || name == "utf8") {
    *codepage = Codepage::Utf8;
  } else {
    return false;
  }
  return true;
}

bool FromUtf8(const std::string& utf8, Codepage codepage, std::string* bytes,
              std::string* problem) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    uint32_t code = 0;
    if (!NextCodePoint(utf8, &at, &code)) {
      *problem = "the text is not valid UTF-8";
      return false;
    }
    if (codepage == Codepage::Utf8) {
      out.append(utf8, start, at - start);
      continue;
    }
    char byte = 0;
    if (!CodePointToCp1252(code, &byte)) {
      *problem = Describe(code) + " has no place in code page 1252";
      return false;
    }
    out.push_back(byte);
  }
  *bytes = std::move(out);
  return true;
}

std::string ToUtf8(const std::string& bytes, Codepage codepage) {
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    if (codepage == Codepage::Windows1252) {
      AppendUtf8(Cp1252ToCodePoint(static_cast<unsigned char>(bytes[at++])), &out);
      continue;
    }
    const size_t start = at;
    uint32_t code = 0;
    if (NextCodePoint(bytes, &at, &code)) {
      out.append(bytes, start, at - start);
    } else {
      AppendUtf8(0xFFFD, &out);
      at = start + 1;
    }
  }
  return out;
}

}  // namespace uninstall::builder
