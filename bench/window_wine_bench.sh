#!/usr/bin/env bash
# The Windows program (belemchek.exe of scripts/build-windows) under Wine on a virtual display of its
# own: the processor time of the title's fade out and the menu's fade in, of 7 s waiting in the menu
# and of the instructions typing out, for the program and for what carries its pictures to the screen
# (Wine's server, Wine's desktop and the display server, Xvfb), each as a share of one core; and the
# program's threads and peak memory. Wine draws what Windows' GDI would draw onto X11, so this is a
# figure of Wine on this machine, not of Windows.
#   bench/window_wine_bench.sh [WINDOWS_BUILD_DIR]
# The spans are the program's own lengths of them (bench/window_scaling_bench.sh prints them as
# fade-seconds and typing-seconds: 2.11 s and 27.7 s), from the key that starts them; the times come
# from /proc in clock ticks (10 ms: 0.5 % of a core over the fade).
set -euo pipefail

fail() { echo "window_wine_bench: $*" >&2; exit 1; }
say() { echo "window_wine_bench: $*" >&2; }

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-windows"}
[ -d "$build" ] || fail "no Windows build folder $build"
build=$(cd "$build" && pwd)
program="$build/bin/belemchek.exe"
[ -f "$program" ] || fail "build first: $program is missing (scripts/build-windows $build)"
for command in xdotool Xvfb /usr/lib/wine/wine64; do
  command -v "$command" >/dev/null || fail "needs $command (scripts/test-windows installs Wine)"
done
fade_s=2.11
typing_s=27.7

export WINEPREFIX="$build/wine-prefix"
source "$here/scripts/lib/wine-env.sh"
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; wine_stop; rm -rf "$work"' EXIT
wine_start_desktop 1400x1050 "$work/xvfb.log" "$work/wine.log"

mkdir "$work/run"
cp "$here/data/font9.tmf" "$here/data/test4.TXT" "$work/run/"
(cd "$work/run" && exec "$wine" "$program" >"$work/out.txt" 2>&1) &
pid=$!

# A process of this Wine prefix (other Wine sessions may run beside it) whose command line matches.
of_prefix() {
  local p
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}
window=""
for _ in $(seq 150); do
  window=$(xdotool search --name 'Белемчек' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window of the program on $DISPLAY: $(cat "$work/out.txt")"
sleep 3  # the title screen drawn, the program waiting for Space
exe=$(of_prefix 'belemchek[.]exe'); server=$(of_prefix wineserver); desktop=$(of_prefix 'explorer[.]exe')
[ -n "$exe" ] && [ -n "$server" ] && [ -n "$desktop" ] || fail "cannot find the program's Wine processes"
xdotool windowfocus --sync "$window" 2>/dev/null || true

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || fail "process $1 ended during the run"; }
snapshot() { echo "$(ticks "$exe") $(ticks "$server") $(ticks "$desktop") $(ticks "$wine_xvfb_pid") $EPOCHREALTIME"; }
# "program server desktop display together", percent of a core between two snapshots.
shares() {
  awk -v a="$1" -v b="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    split(a, x, " "); split(b, y, " "); s = y[5] - x[5]; all = 0
    for (i = 1; i <= 4; i++) { p[i] = 100 * (y[i] - x[i]) / hz / s; all += p[i] }
    printf "%.2f %.2f %.2f %.2f %.2f", p[1], p[2], p[3], p[4], all }'
}

xdotool key --window "$window" space
start=$(snapshot); sleep "$fade_s"; faded=$(snapshot)
sleep 3
waiting=$(snapshot); sleep 7; waited=$(snapshot)
xdotool key --window "$window" Down Return
start_typing=$(snapshot); sleep "$typing_s"; typed=$(snapshot)
threads=$(awk '/^Threads/ { print $2 }' "/proc/$exe/status")
peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$exe/status")

echo "belemchek.exe under $("$wine" --version 2>/dev/null || echo Wine), a 1280 x 960 window on Xvfb 1400 x 1050, $(nproc) cores"
echo
echo "| % of a core | the program | Wine's server | Wine's desktop | Xvfb | together |"
echo "|---|--:|--:|--:|--:|--:|"
row() { local f; read -r -a f <<<"$2"; echo "| $1 | ${f[0]} | ${f[1]} | ${f[2]} | ${f[3]} | ${f[4]} |"; }
row "the fade out and the menu's fade in ($fade_s s from Space)" "$(shares "$start" "$faded")"
row "waiting in the menu (7 s)" "$(shares "$waiting" "$waited")"
row "the instructions typing out ($typing_s s)" "$(shares "$start_typing" "$typed")"
echo
echo "threads of the program, typing done: $threads; its peak resident memory: $peak MB"
