#!/usr/bin/env bash
# The program in a real window, on a virtual display of its own: processor time and wakeups while it
# waits in the main menu and in a question (10 s each), the program's and the display server's, the
# time from starting it to the first image and to the complete title screen, its threads and its peak
# memory. The same figures follow for a naive loop that polls without idling (belemchek-bench
# --naive), side by side.
#   bench/window_bench.sh [--no-sound-card] [BUILD_DIR]
# Sound goes to SDL's silent driver unless SDL_AUDIODRIVER says otherwise; its callback still runs as
# a sound card's does. With --no-sound-card the program is left to SDL's own choice of driver, as on a
# PC without a sound card: the script stops unless this machine has none and the program says so.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) ends the script too, not just that subshell
trap 'echo "window_bench: stopped, no figures: $BASH_COMMAND failed (line $LINENO)" >&2' ERR

# Stops the whole script: a figure that could not be measured is never printed as one.
fail() {
  echo "window_bench: $*" >&2
  exit 1
}

no_card=""
if [ "${1:-}" = --no-sound-card ]; then
  no_card=yes
  shift
fi
here=$(cd "$(dirname "$0")/.." && pwd)
# The build folder as given, relative to where the script was started, made absolute: each run
# starts the program from a folder of its own.
given=${1:-$here/build}
build=$(cd "$given" 2>/dev/null && pwd) || fail "no build folder $given (from $PWD)"
bench="$build/bench/belemchek-bench"
[ -x "$bench" ] || fail "build first: $bench is missing (configure $build with -DBELEMCHEK_BENCH=ON, then cmake --build $build --target belemchek-bench)"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "needs $tool (scripts/bootstrap installs it)"
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not open a display within 10 s"
export DISPLAY=":$(head -1 "$work/display")"
if [ -n "$no_card" ]; then
  unset SDL_AUDIODRIVER
  # No card for ALSA, and no sound server that would take the sound anyway.
  if command -v aplay >/dev/null && aplay -l 2>/dev/null | grep -q '^card '; then fail "this machine has a sound card (aplay -l)"; fi
  if [ -s /proc/asound/cards ] && ! grep -q 'no soundcards' /proc/asound/cards; then fail "this machine has a sound card (/proc/asound/cards)"; fi
  sound="none: no sound card, SDL's own choice of driver"
else
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  sound="SDL's $SDL_AUDIODRIVER driver"
fi
xdotool getdisplaygeometry >/dev/null || fail "cannot reach the display $DISPLAY"

clock_ticks=$(getconf CLK_TCK)
# User + system time of the process, in clock ticks.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || fail "the program ended while its processor time was measured"
}

# The times the process's threads gave up the processor to wait (each is a sleep and a wakeup).
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Over the given seconds: "CPU-percent server-CPU-percent wakeups-a-second", the program's processor
# time and its wakeups, and the display server's processor time, as a share of one core.
wait_figures() {
  local pid=$1 seconds=$2 before after server_before server_after woken_before woken_after
  before=$(cpu_ticks "$pid"); server_before=$(cpu_ticks "$xvfb"); woken_before=$(wakeups "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid"); server_after=$(cpu_ticks "$xvfb"); woken_after=$(wakeups "$pid")
  awk -v a="$before" -v b="$after" -v c="$server_before" -v d="$server_after" -v e="$woken_before" \
    -v f="$woken_after" -v t="$clock_ticks" -v s="$seconds" \
    'BEGIN { printf "%.2f %.2f %.1f", 100 * (b - a) / (t * s), 100 * (d - c) / (t * s), (f - e) / s }'
}

# Waits until the program (process pid) has written the line, prints its time.
told() {
  local pid=$1 file=$2 what=$3
  for _ in $(seq 300); do
    grep -q "^$what " "$file" 2>/dev/null && { awk -v w="$what" '$1 == w { print $2 }' "$file"; return; }
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it told $what; its standard error: '$(cat "${file%/*}/err.txt")'"
    sleep 0.1
  done
  fail "the program never told $what"
}

alive() { kill -0 "$1" 2>/dev/null || fail "the program ended during the run ($2)"; }

# One run: "start-to-first-image start-to-title menu(cpu server-cpu wakeups) question(cpu server-cpu
# wakeups) threads peak-MB anonymous-MB".
measure() {
  local flag=$1 dir="$work/run$1" pid window started first title menu question threads peak anonymous
  mkdir -p "$dir"
  cp "$here/data/font9.tmf" "$here/data/test4.TXT" "$dir/"
  started=$EPOCHREALTIME
  (cd "$dir" && exec "$bench" $flag >"$dir/out.txt" 2>"$dir/err.txt") &
  pid=$!
  trap 'kill "${pid:-}" 2>/dev/null || true' EXIT  # this run's subshell ends, so does the program
  first=$(told "$pid" "$dir/out.txt" first-present)
  title=$(told "$pid" "$dir/out.txt" title-presented)
  window=$(xdotool search --onlyvisible --pid "$pid" | head -1 || true)
  [ -n "$window" ] || fail "no window of the program on $DISPLAY"
  xdotool mousemove --window "$window" 640 480 windowfocus --sync "$window"
  xdotool key space
  sleep 4  # the title fades out, the menu is drawn and fades in
  alive "$pid" "menu"
  menu=$(wait_figures "$pid" 10)
  threads=$(awk '/^Threads/ { print $2 }' "/proc/$pid/status")
  xdotool key Return
  sleep 1.5
  xdotool key --delay 150 shift+a b c d Return 7 Return
  sleep 5  # the star field, the first question and its fade-in
  alive "$pid" "question"
  question=$(wait_figures "$pid" 10)
  alive "$pid" "end"
  if [ -n "$no_card" ] && ! grep -q '^belemchek: no sound' "$dir/err.txt"; then
    fail "the program found a sound device: '$(cat "$dir/err.txt")'"
  fi
  peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  # The program's own memory, without the pages of the libraries it maps (the display's GL driver
  # is most of the peak).
  anonymous=$(awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v s="$started" -v f="$first" -v t="$title" -v m="$menu" -v q="$question" -v n="$threads" -v p="$peak" \
    -v a="$anonymous" 'BEGIN { printf "%.3f %.3f %s %s %s %s %s\n", f - s, t - s, m, q, n, p, a }'
}

# Eleven numbers, or the script stops.
checked() {
  [[ $1 =~ ^[0-9.]+( [0-9.]+){10}$ ]] || fail "a run gave no figures: '$1'"
  echo "$1"
}
idling=$(measure "")
naive=$(measure --naive)
read -r i_first i_title i_menu i_menu_server i_menu_woken i_question i_question_server i_question_woken i_threads \
  i_peak i_anonymous <<<"$(checked "$idling")"
read -r n_first n_title n_menu n_menu_server n_menu_woken n_question n_question_server n_question_woken n_threads \
  n_peak n_anonymous <<<"$(checked "$naive")"

echo "belemchek in a 1280 x 960 window on Xvfb, sound: $sound, $(nproc) cores"
row() { printf '%-58s %12s %12s\n' "$@"; }
row "" "idling" "naive loop"
row "start to first image (s)" "$i_first" "$n_first"
row "start to complete title screen (s)" "$i_title" "$n_title"
row "CPU, 10 s waiting in the menu (% of a core)" "$i_menu" "$n_menu"
row "  the display server meanwhile (% of a core)" "$i_menu_server" "$n_menu_server"
row "  the program's wakeups (a second)" "$i_menu_woken" "$n_menu_woken"
row "CPU, 10 s waiting in a question (% of a core)" "$i_question" "$n_question"
row "  the display server meanwhile (% of a core)" "$i_question_server" "$n_question_server"
row "  the program's wakeups (a second)" "$i_question_woken" "$n_question_woken"
row "threads, in the menu" "$i_threads" "$n_threads"
row "peak memory, resident (MB)" "$i_peak" "$n_peak"
row "  of it anonymous memory, at the end (MB)" "$i_anonymous" "$n_anonymous"
