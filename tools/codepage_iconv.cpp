#include <iconv.h>

#include <map>
#include <string>

#include "tools/codepage.h"
#include "tools/codepage_system.h"

namespace uninstall::builder {
namespace {

// One converter per direction and code page, opened on first use and kept until the process
// ends: the tool converts every character on its own.
class Converters {
 public:
  ~Converters() {
    for (const auto& [key, converter] : open_) {
      if (converter != Invalid()) iconv_close(converter);
    }
  }
  iconv_t Get(int codepage, bool encode) {
    const auto found = open_.find({codepage, encode});
    if (found != open_.end()) return found->second;
    const std::string name = "CP" + std::to_string(codepage);
    const iconv_t converter =
        encode ? iconv_open(name.c_str(), "UTF-8") : iconv_open("UTF-8", name.c_str());
    open_[{codepage, encode}] = converter;
    return converter;
  }
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  std::map<std::pair<int, bool>, iconv_t> open_;
};

iconv_t Converter(int codepage, bool encode) {
  static Converters converters;
  return converters.Get(codepage, encode);
}

// The whole input through the converter, with its pending state flushed; false when any of it
// has no mapping. The glibc converters for 1255 and 1258 hold a character back until they know
// whether a combining mark follows, hence the flush.
bool Convert(iconv_t converter, const std::string& input, std::string* output) {
  if (converter == Converters::Invalid()) return false;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char buffer[64];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = buffer;
  size_t outLeft = sizeof buffer;
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return false;
  if (iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) return false;
  if (inLeft != 0) return false;
  output->assign(buffer, out);
  return true;
}

}  // namespace

bool SystemEncode(uint32_t code, int codepage, std::string* bytes) {
  return Convert(Converter(codepage, true), Utf8Of(code), bytes);
}

bool SystemDecode(const std::string& bytes, int codepage, std::string* utf8) {
  return Convert(Converter(codepage, false), bytes, utf8);
}

}  // namespace uninstall::builder
