/*
 * Reads a BMP file, decodes it with the same DecodeBmp the uninstaller uses, and writes the
 * decoded pixels as a binary PPM that ordinary image tools can open. A failure to read, decode or
 * write goes through Failed and gives exit status 2.
 */
#include "script/bitmap.h"
#include "tools/commands.h"
#include "tools/file_io.h"

namespace uninstall::builder {

int RunBitmap(const BitmapOptions& options, std::ostream& out, std::ostream& err) {
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(options.input, &bytes, &error)) return Failed(err, error);
  const Bitmap bitmap = DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (bitmap.IsEmpty()) {
    return Failed(err, options.input + " is not a bitmap the uninstaller can decode");
  }
  // A binary portable pixmap: a small text header, then R, G, B per pixel, top row first.
  std::string ppm =
      "P6\n" + std::to_string(bitmap.width) + " " + std::to_string(bitmap.height) + "\n255\n";
  ppm.reserve(ppm.size() + bitmap.pixels.size() * 3);
  // Each pixel's bits 16 to 23, 8 to 15 and 0 to 7 become its three bytes, and the top byte is
  // dropped: 0x00FF8000 is written as FF 80 00.
  for (uint32_t pixel : bitmap.pixels) {
    ppm.push_back(static_cast<char>((pixel >> 16) & 0xFF));
    ppm.push_back(static_cast<char>((pixel >> 8) & 0xFF));
    ppm.push_back(static_cast<char>(pixel & 0xFF));
  }
  if (!WriteFileBytes(options.output, ppm, &error)) return Failed(err, error);
  out << "wrote " << options.output << ": " << bitmap.width << " x " << bitmap.height << "\n";
  return kExitOk;
}

}  // namespace uninstall::builder
