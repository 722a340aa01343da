#pragma once
#include <string>

namespace uninstall {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // GetVersion: top bit clear on the NT family.
  virtual bool IsNtFamily() = 0;
  // RemoveFontResourceA; result ignored.
  virtual void UnloadFontFile(const std::string& path) = 0;
  // SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG) with a bound of
  // a few seconds for each window, so that a window that stopped answering cannot stop the run;
  // result ignored.
  virtual void BroadcastFontChange() = 0;
};

}  // namespace uninstall
