#!/usr/bin/env bash
# The main job, shown end to end: installs what it needs, builds, installs the sample application
# "Sample Notes" into a Wine prefix of its own, compiles its uninstall script and packs
# Uninstall.exe with the builder tool, shows what the installation holds, and starts
# Uninstall.exe without arguments as a user would.
#   With a display: the wizard opens there, for you to click through.
#   Without one: it runs under Xvfb, this script clicks through the three pages itself, saves a
#   screenshot of each page into build/demo/, and shows what is left afterwards.
# The program that runs is the release build, build/i686/Uninstall.exe, under 32-bit Wine through
# the emulated runner (scripts/runner32.sh), with the installation's programs and library built
# for i686 too, as a 32-bit setup would install them. Where that runner cannot be set up, the
# x86_64 build of the same program runs instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_ROOT=${BUILD_ROOT:-$top/build}
demo=$BUILD_ROOT/demo
x64=$BUILD_ROOT/x64  # the driver's tree
builder=$BUILD_ROOT/host/tools/uninstall-builder
caption="Sample Notes Uninstall"
app_caption="Sample Notes - todo.txt"
app='C:\Program Files\Sample Notes'

heading() { printf '\n== %s\n' "$*"; }

# --- Linux side: dependencies, build, script and packed program --------------------------------

# i686 when the 32-bit runner is there (or can be set up), x86_64 otherwise.
choose_program() {
  if bash "$top/scripts/runner32.sh"; then
    export DEMO_TREE=i686
  else
    echo "(32-bit Wine cannot run here: the demo runs the x86_64 build of the same program)"
    export DEMO_TREE=x64
  fi
}

prepare() {
  bash "$top/scripts/deps.sh"
  choose_program
  heading "Building (host and x86_64 trees, and the $DEMO_TREE program and helpers)"
  TREES=${TREES:-host x64} bash "$top/scripts/build.sh"
  cmake --build "$BUILD_ROOT/$DEMO_TREE" -j "$(nproc)" --target Uninstall app_window sleep_and_mark \
    unregister_marker test_font
  mkdir -p "$demo"
  heading "Compiling the uninstall script and packing the $DEMO_TREE Uninstall.exe with the builder tool"
  bash "$top/demo/banner.sh" "$demo/banner.bmp"
  "$builder" compile "$top/demo/manifest.json" -o "$demo/uninstall.ini"
  "$builder" pack "$BUILD_ROOT/$DEMO_TREE/Uninstall.exe" --script-path "$app\\uninstall.ini" \
    --bitmap "$demo/banner.bmp" -o "$demo/Uninstall.exe"
}

# --- Wine side ------------------------------------------------------------------------------------

wine_env() {
  tree=$BUILD_ROOT/$DEMO_TREE
  if [ "$DEMO_TREE" = i686 ]; then
    # A 32-bit setup writes through the system's 32-bit views (Wow6432Node), as these tools do.
    export WINEPREFIX=$demo/wineprefix-wow64
    source "$top/scripts/wine-env.sh" --32
    system='C:\windows\syswow64\'
  else
    export WINEPREFIX=$demo/wineprefix
    source "$top/scripts/wine-env.sh" --64
    system=""
  fi
  drive_c=$WINEPREFIX/drive_c
  "$WINESERVER" -k 2>/dev/null || true  # one started without this display would break windows
  ensure_prefix
  # Wine's virtual desktop draws the window frames that no window manager draws under Xvfb. It
  # is chosen when Wine's desktop process starts, so the wineserver starts afresh afterwards.
  "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
    >/dev/null 2>&1
  # This Wine does not find its own fonts: without Marlett the frame's buttons show letters,
  # and without Tahoma the window's font is a stand-in.
  for font in marlett tahoma tahomabd; do
    [ -f "/usr/share/wine/fonts/$font.ttf" ] && cp -n "/usr/share/wine/fonts/$font.ttf" \
      "$drive_c/windows/Fonts/"
  done
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}

wine_path() { printf 'Z:%s' "${1//\//\\}"; }

crlf() { printf '%s\r\n' "$@"; }

# What a setup program would have left: files in nested folders, registry values, ini entries,
# a font, a COM library, and the two programs the uninstall starts.
install_sample() {
  heading "Installing Sample Notes into the demo prefix $WINEPREFIX"
  local files=$drive_c/'Program Files/Sample Notes'
  local common=$drive_c/'Program Files/Common Files/Sample Notes'
  local data=$drive_c/'ProgramData/Sample Notes'
  local docs=$drive_c/'users/Public/Documents/Sample Notes'
  rm -rf "$files" "$common" "$data" "$docs"
  mkdir -p "$files"/{Docs/Images,Plugins/Spell,Tools,Logs,Templates/Letters} "$common" "$data" "$docs"
  crlf "Sample Notes 2.1" "A small note editor." >"$files/readme.txt"
  crlf "Press Ctrl+N for a new note." >"$files/Docs/guide.txt"
  convert -size 32x32 gradient:'#9CC3F0-#1E3C78' -type TrueColor "BMP3:$files/Docs/Images/cover.bmp"
  crlf "spelling data" >"$files/Plugins/Spell/spell.dat"
  crlf "colour" "favour" "harbour" >"$files/Plugins/Spell/en.dic"
  crlf "Dear ..." >"$files/Templates/letter.txt"
  crlf "Memo" >"$files/Templates/memo.txt"
  crlf "Dear Sir or Madam," >"$files/Templates/Letters/formal.txt"
  cp "$tree/tests/app_window.exe" "$files/notes.exe"
  cp "$tree/tests/sleep_and_mark.exe" "$files/Tools/stopnotes.exe"
  cp "$tree/tests/sleep_and_mark.exe" "$data/feedback.exe"
  cp "$tree/tests/unregister_marker.dll" "$common/notesext.dll"
  cp "$tree/tests/uninstall_test_sans.ttf" "$drive_c/windows/Fonts/samplesans.ttf"
  crlf "[Window]" "Left=120" "Top=80" >"$data/notes.ini"
  crlf "Buy milk." >"$docs/todo.txt"  # the user's own note: not the installation's
  # win.ini is shared with every other program: only our section is added.
  awk 'BEGIN{skip=0} /^\[/{skip=($0 ~ /^\[Sample Notes\]/)} !skip' "$drive_c/windows/win.ini" \
    >"$demo/win.ini"
  { cat "$demo/win.ini"; crlf "[Sample Notes]" "Path=$app"; } >"$drive_c/windows/win.ini"
  cp "$demo/uninstall.ini" "$files/uninstall.ini"
  cp "$demo/Uninstall.exe" "$files/Uninstall.exe"
  cat >"$demo/install.reg" <<'EOF'
REGEDIT4

[-HKEY_CURRENT_USER\Software\Sample Notes]
[-HKEY_LOCAL_MACHINE\Software\Sample Notes]

[HKEY_CURRENT_USER\Software\Sample Notes\Settings]
"LastFile"="C:\\users\\Public\\Documents\\Sample Notes\\todo.txt"
"FontSize"="11"

[HKEY_CURRENT_USER\Software\Sample Notes\Recent]
"File1"="C:\\users\\Public\\Documents\\Sample Notes\\todo.txt"

[HKEY_LOCAL_MACHINE\Software\Sample Notes]
"InstallDir"="C:\\Program Files\\Sample Notes"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]
"Uninstall Test Sans (TrueType)"="C:\\windows\\Fonts\\samplesans.ttf"
EOF
  "$WINE" "${system}regedit.exe" /S "$(wine_path "$demo/install.reg")" >/dev/null 2>&1
}

reg_show() {  # key [value]
  local out
  local what=(/s)
  [ -n "${2:-}" ] && what=(/v "$2")
  if out=$("$WINE" "${system}reg.exe" query "$1" "${what[@]}" 2>/dev/null | tr -d '\r' | grep -v '^$'); then
    printf '%s\n' "$out" | sed 's/^/  /'
  else
    echo "  $1${2:+ \\ $2}: (not there)"
  fi
}

show_state() {
  echo "Files and folders:"
  (cd "$drive_c" && find 'Program Files/Sample Notes' 'Program Files/Common Files/Sample Notes' \
    'ProgramData/Sample Notes' 'users/Public/Documents/Sample Notes' windows/Fonts/samplesans.ttf \
    2>/dev/null | sort | sed 's|/|\\|g; s|^|  C:\\|') || true
  [ -e "$drive_c/Program Files/Sample Notes" ] || echo '  C:\Program Files\Sample Notes: (not there)'
  [ -e "$drive_c/windows/Fonts/samplesans.ttf" ] || echo '  C:\windows\Fonts\samplesans.ttf: (not there)'
  echo "Registry:"
  reg_show 'HKCU\Software\Sample Notes'
  reg_show 'HKLM\Software\Sample Notes'
  reg_show 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' 'Uninstall Test Sans (TrueType)'
  echo "Ini entries:"
  if grep -q '^\[Sample Notes\]' "$drive_c/windows/win.ini"; then
    sed -n '/^\[Sample Notes\]/,/^\[/p' "$drive_c/windows/win.ini" | tr -d '\r' |
      grep -v '^$' | sed 's/^/  C:\\windows\\win.ini: /'
  else
    echo '  C:\windows\win.ini: no [Sample Notes] section'
  fi
  if [ -f "$drive_c/ProgramData/Sample Notes/notes.ini" ]; then
    tr -d '\r' <"$drive_c/ProgramData/Sample Notes/notes.ini" | sed 's/^/  C:\\ProgramData\\Sample Notes\\notes.ini: /'
  else
    echo '  C:\ProgramData\Sample Notes\notes.ini: (not there)'
  fi
}

driver() { "$WINE" "$x64/tests/demo_driver.exe" "$@" | tr -d '\r'; }

ms_now() { date +%s%3N; }

# Starts the installed application, so that the uninstaller has a window to close, then the
# uninstaller from the application's folder, without arguments.
start_uninstaller() {
  heading "Starting Sample Notes, then Uninstall.exe without arguments, from $app"
  "$WINE" "$app\\notes.exe" "$app_caption" 'C:\ProgramData\Sample Notes\notes-closed.txt' \
    </dev/null >/dev/null 2>&1 &
  notes_pid=$!
  driver window "$app_caption" 60 >/dev/null || echo "(Sample Notes did not show its window)"
  started=$(ms_now)
  local code=0
  (cd "$drive_c/Program Files/Sample Notes" && "$WINE" "$app\\Uninstall.exe") || code=$?
  echo "the first instance ended with exit code $code after copying itself to the temporary folder"
}

shot() {  # name frame
  local full=$demo/screen-$1-full.png
  import -window root "$full"
  convert "$full" -crop "$2" +repage "$demo/demo-$1.png"
  rm -f "$full"
  echo "screenshot: $demo/demo-$1.png"
}

click_through() {
  local frame steps
  frame=$(driver wizard "$caption" 60) || { echo "the wizard did not appear"; return 1; }
  echo "the wizard is on screen after $(($(ms_now) - started)) ms"
  sleep 1  # let the window finish painting
  shot welcome "$frame"
  steps=$("$builder" ini "$demo/uninstall.ini" s 47 --as int)
  driver click "$caption" main
  # The last step before the run-after program, which keeps the progress page up for a moment.
  driver wait-step "$caption" $((steps - 1)) 60 || echo "(the progress bar did not get there)"
  sleep 0.3
  shot progress "$frame"
  driver wait-text "$caption" Finish 60 || echo "(the finished page did not appear)"
  sleep 0.5
  shot finished "$frame"
  heading "The log of the run, read back from the window"
  driver log "$caption" | sed 's/^/  /'
  echo "Finish clicked: the uninstaller ended with exit code $(driver finish "$caption")"
}

wine_part() {  # display | headless
  wine_env
  install_sample
  heading "What the installation holds"
  show_state
  start_uninstaller
  if [ "$1" = display ]; then
    echo "The wizard is open on your display: click through it (or cancel) to go on."
    echo "the uninstaller ended with exit code $(driver wait-exit "$caption")"
  else
    click_through
  fi
  wait "$notes_pid" 2>/dev/null || true
  heading "What is left"
  show_state
  echo "Written by the programs that the run started or closed (they belong to no item):"
  for marker in notes-closed run-before run-after; do
    local file=$drive_c/"ProgramData/Sample Notes/$marker.txt"
    [ -f "$file" ] && echo "  $marker.txt: $(tr -d '\r' <"$file" | tr '\n' ' ')"
  done
  local unregistered=$drive_c/'Program Files/Common Files/Sample Notes/notesext.dll.unregistered'
  [ -f "$unregistered" ] && echo "  notesext.dll.unregistered: written by its DllUnregisterServer"
  "$WINESERVER" -k 2>/dev/null || true
}

if [ "${1:-}" = --wine-part ]; then
  : "${DEMO_TREE:=x64}"
  wine_part "$2"
  exit 0
fi
prepare
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine_part display
else
  heading "No display: running under Xvfb and clicking through the wizard"
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$top/scripts/demo.sh" --wine-part headless
  echo
  echo "Screenshots: $demo/demo-welcome.png, demo-progress.png, demo-finished.png"
fi
