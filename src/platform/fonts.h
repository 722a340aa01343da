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
  // SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); result ignored.
  virtual void BroadcastFontChange() = 0;
};

}  // namespace uninstall
