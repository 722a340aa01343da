#!/usr/bin/env bash
# Configures and builds the three trees: host (tests with sanitizers), x86_64 (Wine tests),
# i686 (the release build). BUILD_ROOT picks another folder (for parallel work).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
jobs=$(nproc)
configure() {  # dir, extra args...
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}
configure "$root/host" -DCMAKE_BUILD_TYPE=Debug
configure "$root/x64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-x86_64.cmake" \
  -DUNINSTALL_SMALL_RELEASE=ON
configure "$root/i686" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" -DUNINSTALL_TESTS=OFF -DUNINSTALL_SMALL_RELEASE=ON
for t in ${TREES:-host x64 i686}; do
  cmake --build "$root/$t" -j "$jobs"
done
