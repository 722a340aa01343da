#!/usr/bin/env bash
# Runs a command with the build tree's Wine prefix warmed up, then stops the wineserver.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
source "$top/scripts/wine-env.sh"
ensure_prefix
# Wine's background processes inherit the first program's pipes; starting them up front with a
# long-lived program on /dev/null keeps ctest from waiting seconds after each test.
"$WINE" "$BUILD_ROOT/x64/tests/idle.exe" </dev/null >/dev/null 2>&1 &
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
"$@"
rc=$?
"$WINESERVER" -k 2>/dev/null
exit $rc
