# Sourced: Wine through the 32-bit runner (scripts/runner32.sh) in a WoW64 prefix of its own.
# $WINE runs 64-bit programs, $WINE32 32-bit ones; both share one wineserver.
export WINEPREFIX=${WINEPREFIX:-${BUILD_ROOT:-$PWD/build}/i686/wineprefix}
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
runner32_loader=${BUILD_ROOT:-$PWD/build}/runner32/loader/usr/lib/wine
# A prefix made by the system's wine64 has an empty syswow64; this one is made by the runner's.
WINE=$runner32_loader/wine64
WINE32=$runner32_loader/wine
WINESERVER=$runner32_loader/wineserver
export WINELOADER=$WINE
# The debugger Wine starts for a crashed program (even with none set in the registry) hangs under
# emulation, and with it the test waiting for that program: without it, a crash ends the program.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
