#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them.
#   fuzz.sh smoke            each target for a few seconds on the seed corpus (the test command)
#   fuzz.sh NAME [SECONDS]   one long campaign, new inputs kept in build/fuzz/corpus/NAME
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}/fuzz
[ -f "$root/build.ninja" ] || CC=clang CXX=clang++ cmake -S "$top" -B "$root" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNINSTALL_FUZZ=ON >/dev/null
cmake --build "$root" -j "$(nproc)" || exit 1
mkdir -p "$root/results"
run() {  # name seconds
  local name=$1 seconds=$2 corpus="$root/corpus/$1"
  mkdir -p "$corpus" "$root/artifacts"
  cp -n "$top/tests/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null
  # Crashes and slow inputs go to the build tree, never into the working folder.
  "$root/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$root/artifacts/$name-" "$corpus" >"$root/$name.log" 2>&1
}
if [ "${1:-smoke}" = smoke ]; then
  status=0
  {
    echo '<testsuites>'
    for exe in "$root"/*_fuzz; do
      [ -x "$exe" ] || continue
      name=$(basename "$exe")
      if run "$name" "${FUZZ_SECONDS:-10}"; then
        echo "  <testcase name=\"$name\"/>"; echo "fuzz $name: clean" >&2
      else
        echo "  <testcase name=\"$name\"><failure/></testcase>"; status=1
        echo "fuzz $name: FAILED, see $root/$name.log" >&2; tail -30 "$root/$name.log" >&2
      fi
    done
    echo '</testsuites>'
  } >"$root/results/fuzz.xml"
  exit $status
fi
run "$1" "${2:-3600}"
