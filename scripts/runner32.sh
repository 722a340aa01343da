#!/usr/bin/env bash
# Sets up the 32-bit runner for the i686 release program and its tests: Debian's 32-bit Wine
# loader under user-mode emulation, since this kernel cannot start 32-bit Linux programs.
# Quiet when everything is there. Exits 3 when emulation cannot be set up here, so callers can
# fall back to the x86_64 build.
#
#   BUILD_ROOT/runner32/qemu    qemu-user from the backports suite of the archive this machine
#                               already uses, unpacked (its qemu-i386 is static: nothing is
#                               installed system-wide and no binfmt registration is needed)
#   BUILD_ROOT/runner32/loader  Wine starts a 32-bit child with "<folder of its own loader>/wine",
#                               whatever WINELOADER and PATH say, so the loaders are copied into a
#                               folder of their own whose "wine" runs the 32-bit one under qemu
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
runner=$root/runner32
qemu=$runner/qemu/usr/bin/qemu-i386
loader=$runner/loader/usr/lib/wine
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
apt_quiet=(-qq -o DPkg::Lock::Timeout=900)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install_wine32() {
  installed wine32:i386 && return 0
  echo "installing the 32-bit Wine loader (wine32:i386)"
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
  $SUDO apt-get "${apt_quiet[@]}" update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${apt_quiet[@]}" \
    --no-install-recommends wine32:i386 >/dev/null
}

# The suite's own name, e.g. bookworm-backports, on the archive that serves the machine's
# release (read from its apt sources, so no archive host is written here).
backports_source() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
    awk -v release="$codename" '$2 == release { print $1; exit }' |
    while read -r uri; do
      echo "Types: deb"
      echo "URIs: $uri"
      echo "Suites: $codename-backports"
      echo "Components: main"
      echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    done
}

# Private apt state in the build tree: the machine's own sources stay as they are.
fetch_qemu() {
  [ -x "$qemu" ] && return 0
  echo "fetching qemu-user from the backports suite into $runner/qemu"
  local state=$runner/apt
  mkdir -p "$state"/{lists/partial,cache/archives/partial,sources.list.d}
  backports_source >"$state/sources.list.d/backports.sources"
  [ -s "$state/sources.list.d/backports.sources" ] || { echo "no Debian archive in the apt sources"; return 3; }
  local options=(-o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources.list.d"
    -o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update || return 3
  local version
  version=$(apt-cache "${options[@]}" policy qemu-user | awk '/Candidate:/ { print $2 }')
  case $version in
    ""|"(none)") echo "qemu-user not found in the backports suite"; return 3 ;;
  esac
  (cd "$state" && apt-get "${options[@]}" -qq download "qemu-user=$version") || return 3
  rm -rf "$runner/qemu"
  dpkg-deb -x "$state"/qemu-user_*.deb "$runner/qemu"
  rm -f "$state"/qemu-user_*.deb
  find "$runner/qemu" -mindepth 1 -not -type d -not -path "$qemu" -delete  # 360 MB of others
  [ -x "$qemu" ] || { echo "the package holds no qemu-i386"; return 3; }
}

make_loader() {
  [ -x "$loader/wine" ] && cmp -s /usr/lib/wine/wine "$loader/wine-i386" && return 0
  rm -rf "$runner/loader"
  mkdir -p "$loader" "$runner/loader/usr/share"
  # Copies, not links: Wine finds the folder of its loader through the real path.
  cp /usr/lib/wine/wine64 "$loader/wine64"
  cp /usr/lib/wine/wine "$loader/wine-i386"
  ln -s /usr/lib/wine/wineserver "$loader/wineserver"
  ln -s /usr/share/wine "$runner/loader/usr/share/wine"
  ln -s /usr/lib/x86_64-linux-gnu "$runner/loader/usr/lib/x86_64-linux-gnu"
  ln -s /usr/lib/i386-linux-gnu "$runner/loader/usr/lib/i386-linux-gnu"
  # WINELOADERNOEXEC: Debian ships no preloader. -0 names the program as Wine would see it, so
  # that 32-bit programs start their own children through this same script.
  cat >"$loader/wine" <<EOF
#!/bin/sh
WINELOADERNOEXEC=1 exec "$qemu" -L / -0 "$loader/wine" "$loader/wine-i386" "\$@"
EOF
  chmod +x "$loader/wine"
}

install_wine32
fetch_qemu || exit 3
make_loader
