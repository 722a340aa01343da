# Sourced: the private Wine prefix of a build tree, headless and without Mono/Gecko prompts.
export WINEPREFIX=${WINEPREFIX:-${BUILD_ROOT:-$PWD/build}/x64/wineprefix}
export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
ensure_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating Wine prefix $WINEPREFIX"
    "$WINE" wineboot --init >/dev/null 2>&1
    "$WINESERVER" -w
  fi
}
