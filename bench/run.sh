#!/usr/bin/env bash
# Benchmarks under Wine and Xvfb, in one session: the engine against a bare loop, the windowed
# program against a bare program, start-up, memory, and the size of the release program.
#   bash bench/run.sh                 everything, 3 runs at 1,000 and 20,000 files
#   RUNS=5 SIZES="1000 5000:2" bash bench/run.sh     (SIZE:RUNS sets the runs of one size)
#   PARTS="engine window profile" (any of them), SKIP_BUILD=1 to use the trees as built
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
export RUNS=${RUNS:-3} SIZES=${SIZES:-1000 20000} PARTS=${PARTS:-engine window profile}
source "$top/scripts/wine-env.sh"
x64=$BUILD_ROOT/x64

if [ "${1:-}" = --inside ]; then
  # Wine's background processes start here with their output on /dev/null, so that nothing
  # waits on them later.
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
  for part in $PARTS; do
    case $part in
      engine) "$WINE" "$x64/bench/engine_bench.exe" "$RUNS" $SIZES ;;
      window) "$WINE" "$x64/bench/window_bench.exe" "$RUNS" $SIZES ;;
      profile)
        # At the first size only: every call timed, then with the script read once into memory
        # (the prototype bench/cached_script_profile.h), then the log list alone.
        echo "Where the windowed run's time goes (the run on the real window, in one process):"
        first=${SIZES%% *}
        for mode in timed timed+cached; do
          "$WINE" "$x64/bench/window_profile.exe" "${first%%:*}" "$mode"
        done
        for mode in plain hidden coalesced; do
          "$WINE" "$x64/bench/listview_probe.exe" 1000 "$mode"
        done ;;
    esac
    echo
  done
  exit 0
fi

if [ -z "${SKIP_BUILD:-}" ]; then
  bash "$top/scripts/deps.sh"
  TREES="x64 i686" bash "$top/scripts/build.sh"
fi
ensure_prefix
# A wineserver started without a display would break the windows of later programs.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside | sed -u 's/\r$//' || status=$?
"$WINESERVER" -k 2>/dev/null || true

release=$BUILD_ROOT/i686/Uninstall.exe
if [ -f "$release" ]; then
  size=$(stat -c %s "$release")
  verdict=$([ "$size" -le 49152 ] && echo met || echo missed)
  printf 'i686 release Uninstall.exe without trailer: %d bytes (%.1f KiB; target at most 48 KiB: %s)\n' \
    "$size" "$(awk "BEGIN { print $size / 1024 }")" "$verdict"
fi
exit $status
