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
# The debugger Wine starts for a crashed program hangs under emulation, and the test waiting for
# that program with it: without one, a crash ends the program at once.
prefix_extras() {
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
  "$WINE" reg delete "$key" /v Debugger /f >/dev/null 2>&1
  "$WINE" 'C:\windows\syswow64\reg.exe' delete "$key" /v Debugger /f >/dev/null 2>&1
}
