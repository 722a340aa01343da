#pragma once
#include <cstdint>
#include <string>

namespace uninstall::builder {

// The system's own converter for a Windows code page (iconv on Linux, the Win32 conversion
// functions on Windows); one source file per system implements these two.

// One character (a Unicode scalar value) as the code page's bytes. False when the converter has
// no mapping for it, or only a best-fit or default character.
bool SystemEncode(uint32_t code, int codepage, std::string* bytes);

// One complete character of the code page (one byte, or two in the East Asian code pages) as
// UTF-8. False when the bytes are not one valid character there.
bool SystemDecode(const std::string& bytes, int codepage, std::string* utf8);

}  // namespace uninstall::builder
