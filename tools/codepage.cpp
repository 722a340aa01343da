/*
 * Converts between UTF-8 and the Windows ANSI code pages one character at a time. FromUtf8 decodes
 * each code point itself and asks the system converter for its bytes, and keeps them only if they
 * decode back to the same character. ToUtf8 walks the bytes, trying one-byte characters before
 * two-byte ones. In both directions ASCII passes through unchanged, and Utf8 means the bytes are
 * copied. One table drives both the names ParseCodepage accepts and the list CodepageChoices
 * prints, so the two always agree.
 */
#include "tools/codepage.h"

#include <cstdio>

#include "tools/codepage_system.h"

namespace uninstall::builder {
namespace {

// Help and messages list the code pages in this order. Adding one here makes ParseCodepage accept
// it and CodepageChoices list it. Utf8 is not in the table: ParseCodepage matches it by name
// separately.
constexpr Codepage kAnsiCodepages[] = {
    Codepage::Thai,
    Codepage::Japanese,
    Codepage::SimplifiedChinese,
    Codepage::Korean,
    Codepage::TraditionalChinese,
    Codepage::CentralEuropean,
    Codepage::Cyrillic,
    Codepage::Windows1252,
    Codepage::Greek,
    Codepage::Turkish,
    Codepage::Hebrew,
    Codepage::Arabic,
    Codepage::Baltic,
    Codepage::Vietnamese,
};

// The East Asian code pages give one or two bytes per character, the others one.
bool IsDoubleByte(Codepage codepage) {
  switch (codepage) {
    case Codepage::Japanese:
    case Codepage::SimplifiedChinese:
    case Codepage::Korean:
    case Codepage::TraditionalChinese:
      return true;
    default:
      return false;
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
    // Five payload bits from the lead byte. The minimum rejects overlong forms: C0 80 decodes to
    // 0, which is below 0x80, so it is refused.
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  // The last byte needed sits at *at + extra, so it has to be below size. A lone "\xC3" gives at
  // 0, extra 1, 0 + 1 >= 1, and returns false.
  if (*at + extra >= text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(*at + i) & 0x3F);
  }
  // Lead bytes F5 to F7 pass the four-byte test above but give values over 0x10FFFF, and are
  // refused here along with the surrogates.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *code = value;
  *at += extra + 1;
  return true;
}

// The system's bytes for one character, accepted only when they are one character of the code
// page that reads back as the same character. This refuses what some converters do on their own:
// one-way mappings (the yen sign to the backslash byte in 932) and decomposition into a base
// letter and a combining mark (precomposed Vietnamese letters in 1258).
bool EncodeExactly(uint32_t code, Codepage codepage, std::string* bytes) {
  const int number = static_cast<int>(codepage);
  if (!SystemEncode(code, number, bytes)) return false;
  // More bytes than one character can take means the converter produced a sequence, such as a base
  // letter plus a mark, rather than a single character.
  if (bytes->empty() || bytes->size() > (IsDoubleByte(codepage) ? 2u : 1u)) return false;
  std::string back;
  return SystemDecode(*bytes, number, &back) && back == Utf8Of(code);
}

}  // namespace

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
    // Three payload bits go in the lead byte. U+1F600 gives F0 9F 98 80.
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Utf8Of(uint32_t code) {
  std::string text;
  AppendUtf8(code, &text);
  return text;
}

bool ParseCodepage(const std::string& name, Codepage* codepage) {
  if (name == "utf-8" || name == "utf8") {
    *codepage = Codepage::Utf8;
    return true;
  }
  for (Codepage known : kAnsiCodepages) {
    const std::string number = std::to_string(static_cast<int>(known));
    // Each number is accepted in three spellings. The comparison is case-sensitive, so "cp1250"
    // matches but "CP1250" does not.
    if (name == number || name == "cp" + number || name == "windows-" + number) {
      *codepage = known;
      return true;
    }
  }
  return false;
}

std::string CodepageChoices() {
  std::string choices;
  for (Codepage known : kAnsiCodepages) choices += std::to_string(static_cast<int>(known)) + ", ";
  // Drops the trailing ", " before " or utf-8" is added. The table is never empty, so there are
  // always two characters to drop.
  choices.resize(choices.size() - 2);
  return choices + " or utf-8";
}

std::string UnknownCodepage(const std::string& name) {
  return "unknown code page " + name + " (use " + CodepageChoices() + ")";
}

std::string DescribeCharacter(uint32_t code) {
  std::string shown;
  // Control characters would garble the message; they are named by number alone.
  if (code >= 0x20 && !(code >= 0x7F && code < 0xA0)) AppendUtf8(code, &shown);
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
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
    // Every Windows ANSI code page keeps ASCII as it is.
    if (codepage == Codepage::Utf8 || code < 0x80) {
      out.append(utf8, start, at - start);
      continue;
    }
    std::string character;
    if (!EncodeExactly(code, codepage, &character)) {
      *problem = DescribeCharacter(code) + " has no place in code page " +
                 std::to_string(static_cast<int>(codepage));
      return false;
    }
    out += character;
  }
  *bytes = std::move(out);
  return true;
}

std::string ToUtf8(const std::string& bytes, Codepage codepage) {
  std::string out;
  const int number = static_cast<int>(codepage);
  for (size_t at = 0; at < bytes.size();) {
    const size_t start = at;
    uint32_t code = 0;
    if (codepage == Codepage::Utf8) {
      if (NextCodePoint(bytes, &at, &code)) {
        out.append(bytes, start, at - start);
      } else {
        AppendUtf8(0xFFFD, &out);
        // Only the first byte of a bad sequence is replaced, and decoding starts again at the next
        // byte, so each invalid byte gives one U+FFFD.
        at = start + 1;
      }
      continue;
    }
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      out.push_back(bytes[at++]);
      continue;
    }
    std::string character;
    // A single byte is tried first. A lead-and-trail pair is tried only in the East Asian code
    // pages and only if a next byte exists. If neither decodes, one byte becomes U+FFFD and the
    // following byte is read again on its own.
    if (SystemDecode(bytes.substr(at, 1), number, &character)) {
      at += 1;
    } else if (IsDoubleByte(codepage) && at + 1 < bytes.size() &&
               SystemDecode(bytes.substr(at, 2), number, &character)) {
      at += 2;
    } else {
      AppendUtf8(0xFFFD, &character);
      at += 1;
    }
    out += character;
  }
  return out;
}

}  // namespace uninstall::builder
