#!/usr/bin/env bash
# Runs the i686 tree's tests through the 32-bit runner inside one Xvfb display: the Windows tests
# built for i686, and the end-to-end suite on the release Uninstall.exe as it ships, driven by
# the x86_64 tree's driver.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
export RUNNER32=1
source "$top/scripts/wine32-env.sh"
ensure_prefix
# A wineserver started without a display would break the windows of later programs.
"$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null
here=""
if [ "${1:-}" = --here ]; then here=1; shift; fi
# Further arguments go to ctest (for example -R e2e_tests).
run=(bash "$top/scripts/with-wine.sh" bash -c 'cd "$BUILD_ROOT/i686" && ctest --output-on-failure "$@"'
  ctest "$@")
if [ -n "$here" ] && [ -n "${DISPLAY:-}" ]; then exec "${run[@]}"; fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}"
