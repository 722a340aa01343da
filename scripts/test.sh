#!/usr/bin/env bash
# Installs what is missing, sets up the 32-bit runner, builds the host, x86_64 and i686 trees,
# and runs every test level: host tests (sanitizers), a short fuzzing smoke run, the Windows and
# end-to-end tests under 64-bit Wine, and the i686 tests and the release Uninstall.exe under
# emulated 32-bit Wine, all windows under Xvfb. Ends with one line: "N passed, N failed".
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
root=$BUILD_ROOT
status=0

bash "$top/scripts/deps.sh" || exit 1
runner32=0
bash "$top/scripts/runner32.sh" || runner32=$?
bash "$top/scripts/build.sh" || exit 1
rm -rf "$root"/host/results/* "$root"/x64/results/* "$root"/i686/results/* "$root"/fuzz/results/*

echo "== layer check"
mkdir -p "$root/host/results"
python3 "$top/scripts/check_layers.py" --report "$root/host/results/layers.xml" || status=1

echo "== host tests"
(cd "$root/host" && ctest --output-on-failure) || status=1

echo "== fuzzing smoke run"
bash "$top/scripts/fuzz.sh" smoke || status=1

echo "== release packages"
bash "$top/scripts/package.sh" --check || status=1

echo "== Windows tests under Wine"
bash "$top/scripts/wine-run" --tests || status=1

echo "== 32-bit: i686 tests and the release Uninstall.exe under emulated 32-bit Wine"
if [ "$runner32" -eq 0 ]; then
  bash "$top/scripts/wine-run" --32 --tests || status=1
else
  echo "the 32-bit runner could not be set up: the 32-bit level did not run"
  status=1
fi

python3 "$top/scripts/summary.py" "host=$root/host/results" "fuzz=$root/fuzz/results" \
  "x86_64 under Wine=$root/x64/results" "i686 under 32-bit Wine=$root/i686/results" || status=1
exit $status
