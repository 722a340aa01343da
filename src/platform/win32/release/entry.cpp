// Where the release program starts, in place of the C runtime's start-up code: the program reads
// its command line through GetCommandLineA and always ends through ExitProcess(0), so of that
// code only the global constructors matter. The linker's default entry for a window program is
// WinMainCRTStartup on both architectures, hence the name.
#include <windows.h>

#include "platform/win32/release/program.h"

namespace {

// The linker's script brackets the constructor list with -1 and 0; the C runtime calls them
// from the last to the first. The program has none now, but one added later must still run.
extern "C" void (*__CTOR_LIST__[])();

void RunGlobalConstructors() {
  void (**constructor)() = __CTOR_LIST__ + 1;
  while (*constructor) ++constructor;
  while (--constructor != __CTOR_LIST__) (*constructor)();
}

}  // namespace

// The i686 loader may leave the stack only four-byte aligned; the compiler assumes sixteen.
extern "C" __attribute__((force_align_arg_pointer)) void WinMainCRTStartup() {
  RunGlobalConstructors();
  uninstall::RunWithRealServices();
  ExitProcess(0);
}
