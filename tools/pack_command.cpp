#include "platform/fake/memory_file.h"
#include "script/bitmap.h"
#include "script/trailer.h"
#include "tools/codepage.h"
#include "tools/commands.h"
#include "tools/file_io.h"

namespace uninstall::builder {
namespace {

// Everything that can be decided before any file is read: the path, the input and output, and
// the sizes that the uninstaller's signed 32-bit moves can reach. "" when all is well.
std::string CheckInputs(const PackOptions& options, uint64_t* bitmapSize) {
  std::string error;
  if (options.scriptPath.empty())
    return "the script path is empty: the uninstaller would end at once";
  if (options.scriptPath.size() > kMaxScriptPathSize) {
    return "the script path has " + std::to_string(options.scriptPath.size()) +
           " bytes; the trailer holds at most " + std::to_string(kMaxScriptPathSize);
  }
  uint64_t programSize = 0;
  if (!FileSize(options.program, &programSize, &error)) return error;
  if (IsSameFile(options.program, options.output)) {
    return options.output + " is the program itself; the input is never changed";
  }
  *bitmapSize = 0;
  if (!options.bitmap.empty() && !FileSize(options.bitmap, bitmapSize, &error)) return error;
  if (*bitmapSize >= kMaxTrailerSize ||
      !TrailerFits(static_cast<size_t>(*bitmapSize), options.scriptPath.size())) {
    return "the bitmap (" + std::to_string(*bitmapSize) +
           " bytes) and the path make a trailer over 2 GiB, beyond the uninstaller's signed "
           "32-bit moves";
  }
  return "";
}

// Reads the result back with the uninstaller's own reader, so that a packed file that it would
// misread is never written.
bool ReadsBack(const std::string& packed, const std::string& path, bool withBitmap) {
  MemoryFile file(packed);
  uint16_t length = 0;
  if (ReadScriptPath(&file, &length) != path) return false;
  return !withBitmap || !ReadHeaderBitmap(&file, length, [] {}).IsEmpty();
}

}  // namespace

int RunPack(const PackOptions& given, std::ostream& out, std::ostream& err) {
  PackOptions options = given;
  if (!given.codepage.empty()) {
    Codepage codepage;
    if (!ParseCodepage(given.codepage, &codepage)) {
      return Failed(err, UnknownCodepage(given.codepage));
    }
    std::string problem;
    if (!FromUtf8(given.scriptPath, codepage, &options.scriptPath, &problem)) {
      return Failed(err, "--script-path: " + problem);
    }
  }
  uint64_t bitmapSize = 0;
  const std::string problem = CheckInputs(options, &bitmapSize);
  if (!problem.empty()) return Failed(err, problem);
  std::string error;
  std::string bitmap;
  if (!options.bitmap.empty()) {
    if (!ReadFileBytes(options.bitmap, &bitmap, &error)) return Failed(err, error);
    const Bitmap decoded =
        DecodeBmp(reinterpret_cast<const uint8_t*>(bitmap.data()), bitmap.size());
    if (decoded.IsEmpty()) {
      return Failed(err, options.bitmap + " is not a bitmap the uninstaller can decode");
    }
    out << "bitmap " << options.bitmap << ": " << decoded.width << " x " << decoded.height << "\n";
  }
  std::string packed;
  if (!ReadFileBytes(options.program, &packed, &error)) return Failed(err, error);
  // Without a banner the size field still goes in, as 0: should the script turn the banner on
  // after all, the uninstaller then finds an empty bitmap instead of decoding program bytes.
  packed += TrailerBytes(bitmap, options.scriptPath);
  if (!ReadsBack(packed, options.scriptPath, !bitmap.empty())) {
    return Failed(err, "the packed program does not read back; nothing written");
  }
  if (!WriteFileBytes(options.output, packed, &error)) return Failed(err, error);
  out << "wrote " << options.output << ": " << packed.size() << " bytes, script path "
      << given.scriptPath << "\n";
  return kExitOk;
}

}  // namespace uninstall::builder
