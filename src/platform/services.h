#pragma once
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/libraries.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"

namespace uninstall {

// Every system service except the window, created once by the entry point (or by a test) and
// handed down by reference.
struct Services {
  FileSystem& files;
  Profile& profile;
  Registry& registry;
  Shell& shell;
  Libraries& libraries;
  Fonts& fonts;
  System& system;
};

}  // namespace uninstall
