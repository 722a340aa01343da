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
