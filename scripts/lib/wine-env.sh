# Wine from Debian for the tests of the Windows build, sourced by scripts/test-windows and
# scripts/test-windows-setup once they have set WINEPREFIX, $build (the Windows build's folder) and
# say(): Wine quiet (no Mono, no Gecko, no debugging output), a virtual display with Wine's desktop on
# it, and one Wine server for every process of the tests. The display and the server end with the
# script that sourced this.

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# Wine turns the command line and file names from the locale's encoding into UTF-16.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

wine_xvfb_pid=""
wine_server_started=""

# Ends Wine's server for the prefix and the display, when this script started them.
wine_stop() {
  if [ -n "$wine_server_started" ]; then
    "$wineserver" -k 2>/dev/null || true
    wine_server_started=""
  fi
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
    wine_xvfb_pid=""
  fi
}
trap wine_stop EXIT

# Starts a virtual display of WIDTHxHEIGHT ($1; its output in $2) and makes it the display of what
# follows, the window tests' shared one (BELEMCHEK_TEST_DISPLAY) among them.
wine_start_display() {
  local size=$1 log=$2 display_file display
  display_file=$(mktemp)
  exec 3>"$display_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$log" 2>&1 &
  wine_xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  display=$(head -n 1 "$display_file")
  rm -f "$display_file"
  [ -n "$display" ] || { say "Xvfb did not start; see $log"; exit 1; }
  export DISPLAY=":$display"
  export BELEMCHEK_TEST_DISPLAY=":$display"
}

# Makes Wine's prefix $WINEPREFIX quietly, unless it is there (wineboot's output in $1).
wine_make_prefix() {
  local log=$1
  [ ! -f "$WINEPREFIX/system.reg" ] || return 0
  say "making Wine's prefix $WINEPREFIX (output: $log)"
  # It fails on the 32-bit half of Windows, which a 64-bit Wine without wine32 lacks and the
  # programs do not need; the prefix counts as made when its registry is there.
  "$wine" wineboot --init >"$log" 2>&1 || true
  # The registry reaches the prefix when Wine's server ends.
  "$wineserver" -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "Wine could not make its prefix; the end of $log:"
    tail -n 20 "$log" >&2
    exit 1
  fi
}

# One server for all the test processes, instead of one started and stopped again and again; Wine's
# desktop started on the display by a first program (its output added to $1), before the tests start
# theirs at once. Wine's desktop stays on the display it was started on.
wine_start_server() {
  local log=$1
  "$wineserver" -p
  wine_server_started=1
  "$wine" cmd /c exit >>"$log" 2>&1
}

# Wine's desktop on a display of its own of WIDTHxHEIGHT ($1), a display or a server started before
# ended first; the outputs in $2 (the display's) and $3 (Wine's).
wine_start_desktop() {
  local size=$1 display_log=$2 wine_log=$3
  wine_stop
  wine_start_display "$size" "$display_log"
  wine_make_prefix "$wine_log"
  wine_start_server "$wine_log"
}
