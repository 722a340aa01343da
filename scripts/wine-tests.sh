#!/usr/bin/env bash
# Runs the x86_64 tree's tests (Windows tests and end-to-end) under Wine inside one Xvfb display.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
source "$top/scripts/wine-env.sh"
ensure_prefix
# A wineserver started without a display would break the windows of later programs.
"$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null
if [ -n "${DISPLAY:-}" ] && [ "${1:-}" = --here ]; then
  exec bash "$top/scripts/with-wine.sh" bash -c 'cd "$BUILD_ROOT/x64" && ctest --output-on-failure'
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$top/scripts/with-wine.sh" bash -c 'cd "$BUILD_ROOT/x64" && ctest --output-on-failure'
