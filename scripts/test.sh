#!/usr/bin/env bash
# Installs what is missing, builds the host, x86_64 and i686 trees, and runs every test level:
# host tests (sanitizers), a short fuzzing smoke run, and the Windows and end-to-end tests under
# Wine and Xvfb. Ends with one line: "N passed, N failed".
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
root=$BUILD_ROOT
status=0

bash "$top/scripts/deps.sh" || exit 1
bash "$top/scripts/build.sh" || exit 1
rm -rf "$root"/host/results/* "$root"/x64/results/* "$root"/fuzz/results/*

echo "== host tests"
(cd "$root/host" && ctest --output-on-failure) || status=1

echo "== fuzzing smoke run"
bash "$top/scripts/fuzz.sh" smoke || status=1

echo "== release packages"
bash "$top/scripts/package.sh" --check || status=1

echo "== Windows tests under Wine"
bash "$top/scripts/wine-tests.sh" || status=1

python3 "$top/scripts/summary.py" "$root"/host/results "$root"/x64/results "$root"/fuzz/results \
  || status=1
exit $status
