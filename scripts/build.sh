#!/usr/bin/env bash
# Configures and builds the three trees: host (tests with sanitizers), x86_64 (Wine tests),
# i686 (the release build, and its tests for the 32-bit runner). BUILD_ROOT picks another folder
# (for parallel work); TREES builds only some trees.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
jobs=$(nproc)
configure() {  # dir, extra args...
  local dir=$1; shift
  # Configured again when its options change, so an existing tree follows this script.
  local options="$*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.options" 2>/dev/null)" != "$options" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    printf '%s' "$options" >"$dir/.options"
  fi
}
configure "$root/host" -DCMAKE_BUILD_TYPE=Debug
configure "$root/x64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-x86_64.cmake" \
  -DUNINSTALL_SMALL_RELEASE=ON
# The release Uninstall.exe is built exactly as it ships; the 64-bit end-to-end driver of the
# x86_64 tree drives it.
configure "$root/i686" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
  -DUNINSTALL_SMALL_RELEASE=ON -DUNINSTALL_TESTS=ON \
  -DUNINSTALL_E2E_DRIVER="$root/x64/tests/e2e_tests.exe"
for t in ${TREES:-host x64 i686}; do
  cmake --build "$root/$t" -j "$jobs"
done
