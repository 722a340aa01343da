#pragma once

namespace uninstall {

// The whole program with the real services, ending the process. The program defines it
// (app/main.cpp); the release build's own entry point calls it.
void RunWithRealServices();

}  // namespace uninstall
