/*
 * Keeps loaded fonts by upper-case path, so loading, checking and unloading match paths without
 * case, while the public counters and `unloadCalls` record each call as made.
 */
#include "platform/fake/fake_fonts.h"
#include "text/ascii.h"

namespace uninstall {

std::string FakeFonts::Key(const std::string& path) { return UpperAscii(path); }

void FakeFonts::AddLoaded(const std::string& path) { loaded_.insert(Key(path)); }

bool FakeFonts::IsLoaded(const std::string& path) const { return loaded_.count(Key(path)) > 0; }

bool FakeFonts::IsNtFamily() {
  ++versionQueries;
  Record("version");
  return ntFamily;
}

void FakeFonts::UnloadFontFile(const std::string& path) {
  unloadCalls.push_back(path);
  // The path is logged before any check; unloading a font that is not loaded is recorded as
  // "fail".
  const bool ok = !Fails("RemoveFontResourceA") && loaded_.erase(Key(path)) > 0;
  Record("unloadfont " + path + (ok ? " ok" : " fail"));
}

void FakeFonts::BroadcastFontChange() {
  ++broadcasts;
  Record("fontchange");
  Fails("SendMessageTimeoutA");  // its result is not looked at, so a failure shows nothing
}

}  // namespace uninstall
