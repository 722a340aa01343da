/*
 * Declares Fonts over GetVersion, RemoveFontResourceA and a bounded WM_FONTCHANGE broadcast.
 */
#pragma once
#include "platform/fonts.h"

namespace uninstall {

class Win32Fonts : public Fonts {
 public:
  bool IsNtFamily() override;
  void UnloadFontFile(const std::string& path) override;
  void BroadcastFontChange() override;
};

}  // namespace uninstall
