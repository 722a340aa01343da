#!/usr/bin/env bash
# For now: builds everything and tells where the release executable is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
bash "$top/scripts/build.sh"
echo "release build: ${BUILD_ROOT:-$top/build}/i686/Uninstall.exe"
