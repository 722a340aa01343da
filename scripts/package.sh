#!/usr/bin/env bash
# Writes the release packages into dist/: a Debian package of the Linux builder tool (with its man
# page) and a zip for Windows (the i686 Uninstall.exe and uninstall-builder.exe, the README and the
# example manifest). Both trees are configured by the presets in CMakePresets.json; BUILD_ROOT
# picks another build folder. --check then unpacks the Debian package into a scratch root and
# runs its tool once, and lists the zip.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
jobs=$(nproc)
mkdir -p "$top/dist"
for preset in linux-package:package i686-release:i686-release; do
  dir=$root/${preset#*:}
  cmake --preset "${preset%%:*}" -S "$top" -B "$dir" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  (cd "$dir" && cpack -B "$top/dist" >/dev/null)
done
rm -rf "$top/dist/_CPack_Packages"
deb=$(ls -t "$top"/dist/uninstall-builder_*.deb | head -1)
zip=$(ls -t "$top"/dist/uninstall-builder-*-windows-i686.zip | head -1)
echo "$deb"
echo "$zip"
[ "${1:-}" = --check ] || exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
"$scratch/usr/bin/uninstall-builder" --version
[ -s "$scratch/usr/share/man/man1/uninstall-builder.1.gz" ]
python3 - "$zip" <<'PY'
import sys, zipfile
names = {name.split("/")[-1] for name in zipfile.ZipFile(sys.argv[1]).namelist()}
wanted = {"Uninstall.exe", "uninstall-builder.exe", "README.md", "example.json"}
missing = wanted - names
print("zip holds " + ", ".join(sorted(wanted - missing)))
sys.exit(1 if missing else 0)
PY
