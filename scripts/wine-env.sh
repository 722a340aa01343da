# Sourced: the private Wine prefix of a build tree, headless and without Mono/Gecko prompts.
#   source scripts/wine-env.sh         64-bit Wine in the x86_64 tree's prefix
#   source scripts/wine-env.sh --32    the 32-bit runner (scripts/runner32.sh) in the i686 tree's
#                                      WoW64 prefix: $WINE runs 64-bit programs, $WINE32 32-bit
#                                      ones, both on one wineserver
# WINEPREFIX, when set, names another prefix. Gives ensure_prefix and warm_up.
wine_build_root=${BUILD_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
if [ "${1:-}" = --32 ]; then
  wine_tree=i686
  wine_loader=$wine_build_root/runner32/loader/usr/lib/wine
  # A prefix made by the system's wine64 has an empty syswow64; this one is made by the runner's.
  WINE=$wine_loader/wine64
  WINE32=$wine_loader/wine
  WINESERVER=$wine_loader/wineserver
else
  wine_tree=x64
  WINE=/usr/lib/wine/wine64
  WINE32=""
  WINESERVER=/usr/lib/wine/wineserver
fi
export WINEPREFIX=${WINEPREFIX:-$wine_build_root/$wine_tree/wineprefix}
# /usr/bin/wine picks the 32-bit loader once wine32 is installed, which this kernel cannot start.
export WINEARCH=win64 WINELOADER=$WINE
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "$WINE32" ]; then
  # The debugger Wine starts for a crashed program (even with none set in the registry) hangs
  # under emulation, and with it the test waiting for that program: without it, a crash ends the
  # program.
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
fi

ensure_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating Wine prefix $WINEPREFIX"
    "$WINE" wineboot --init >/dev/null 2>&1
    "$WINESERVER" -w
    # Wine's own Tahoma and Marlett: Debian's Wine does not load them from /usr/share/wine/fonts.
    cp -n /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf "$WINEPREFIX/drive_c/windows/Fonts/" \
      2>/dev/null
    # A virtual desktop gives windows a frame without a window manager, and spares the two
    # seconds Wine otherwise waits each time a window closes.
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
      >/dev/null 2>&1
    "$WINESERVER" -w
  fi
}

# Wine's background processes inherit the first program's pipes; starting them up front with a
# long-lived program on /dev/null keeps later programs' callers from waiting seconds on them.
warm_up() {
  local idle=("$WINE" "$wine_build_root/x64/tests/idle.exe")
  [ -n "$WINE32" ] && idle=("$WINE32" "$wine_build_root/i686/tests/idle.exe")
  "${idle[@]}" </dev/null >/dev/null 2>&1 &
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
}
