#!/usr/bin/env bash
# Runs a command with the build tree's Wine prefix warmed up, then stops the wineserver.
# RUNNER32=1: the i686 tree's WoW64 prefix, through the 32-bit runner (scripts/runner32.sh).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
if [ "${RUNNER32:-}" = 1 ]; then
  source "$top/scripts/wine32-env.sh"
  warm=("$WINE32" "$BUILD_ROOT/i686/tests/idle.exe")
else
  source "$top/scripts/wine-env.sh"
  warm=("$WINE" "$BUILD_ROOT/x64/tests/idle.exe")
fi
ensure_prefix
# Wine's background processes inherit the first program's pipes; starting them up front with a
# long-lived program on /dev/null keeps ctest from waiting seconds after each test.
"${warm[@]}" </dev/null >/dev/null 2>&1 &
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
"$@"
rc=$?
"$WINESERVER" -k 2>/dev/null
exit $rc
