#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/bitmap_pixels.h"
#include "platform/files.h"

namespace uninstall {

// The data a setup builder appends to a copy of the program, read backwards from the end:
//   [BMP file, B bytes][B, 32-bit LE][script path, L bytes][L, 16-bit LE]
// The bitmap and its size are present only when the script turns the banner on. Every move
// is a signed 32-bit distance from the end of the file, so B + L + 6 may not exceed 2^31.
constexpr size_t kMaxScriptPathSize = 65535;
constexpr uint64_t kMaxTrailerSize = uint64_t{1} << 31;
// The bitmap is copied in chunks of at most this many bytes, with the window's pending
// messages processed after each one.
constexpr uint32_t kBitmapTransferSize = 524288;

// Reads L from the last two bytes and the L bytes before them. `file` may be null (the program
// file could not be opened): then L is 0 and the path empty. A short read gives what was read.
std::string ReadScriptPath(ReadOnlyFile* file, uint16_t* length);

// Reads B from before the path, copies the B bitmap bytes before it and decodes them. Calls
// `processPendingMessages` after every chunk read. A file too short for the bitmap its size
// field claims, or bytes that are not a BMP, give an empty bitmap.
Bitmap ReadHeaderBitmap(ReadOnlyFile* file, uint16_t length,
                        const std::function<void()>& processPendingMessages);

// Whether a bitmap file and a script path of these sizes can be stored in a trailer.
bool TrailerFits(size_t bitmapSize, size_t pathSize);

// The bytes to append to the program for a banner and a script path; callers check
// TrailerFits(bitmapFile.size(), scriptPath.size()) first.
std::string TrailerBytes(const std::string& bitmapFile, const std::string& scriptPath);

// The shorter trailer for a script that shows no banner; callers check
// TrailerFits(0, scriptPath.size()) first.
std::string PathOnlyTrailerBytes(const std::string& scriptPath);

}  // namespace uninstall
