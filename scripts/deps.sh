#!/usr/bin/env bash
# Installs what building and testing need, from Debian's packages. Quiet when all is there.
set -euo pipefail
packages=(cmake ninja-build g++ googletest libgtest-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686
  wine64 xvfb xauth x11-utils imagemagick clang libclang-rt-14-dev python3 python3-fonttools
  fonts-dejavu-core fonts-wine libcli11-dev nlohmann-json3-dev python3-jsonschema help2man)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
# wine32 makes /usr/bin/wine pick a loader this kernel cannot start; we call wine64 directly.
