#!/usr/bin/env bash
# The program in a real window, on a virtual display of its own: processor time while it waits in
# the main menu and in a question (10 s each), the time from starting it to the first image and to the
# complete title screen, and its peak memory. The same figures follow for a naive loop that polls
# without idling (belemchek-bench --naive), side by side.
#   bench/window_bench.sh [BUILD_DIR]
# Sound goes to SDL's silent driver unless SDL_AUDIODRIVER says otherwise; its callback still runs.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) ends the script too, not just that subshell
trap 'echo "window_bench: stopped, no figures: $BASH_COMMAND failed (line $LINENO)" >&2' ERR

# Stops the whole script: a figure that could not be measured is never printed as one.
fail() {
  echo "window_bench: $*" >&2
  exit 1
}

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
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xdotool getdisplaygeometry >/dev/null || fail "cannot reach the display $DISPLAY"

clock_ticks=$(getconf CLK_TCK)
# User + system time of the process, in clock ticks.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || fail "the program ended while its processor time was measured"
}

# Percent of one core the process uses over the given seconds.
cpu_percent() {
  local pid=$1 seconds=$2 before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  awk -v a="$before" -v b="$after" -v t="$clock_ticks" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (b - a) / (t * s) }'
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

# One run: "start-to-first-image start-to-title menu-cpu question-cpu peak-MB anonymous-MB".
measure() {
  local flag=$1 dir="$work/run$1" pid window started first title menu question peak anonymous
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
  menu=$(cpu_percent "$pid" 10)
  xdotool key Return
  sleep 1.5
  xdotool key --delay 150 shift+a b c d Return 7 Return
  sleep 5  # the star field, the first question and its fade-in
  alive "$pid" "question"
  question=$(cpu_percent "$pid" 10)
  alive "$pid" "end"
  peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  # The program's own memory, without the pages of the libraries it maps (the display's GL driver
  # is most of the peak).
  anonymous=$(awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v s="$started" -v f="$first" -v t="$title" -v m="$menu" -v q="$question" -v p="$peak" -v a="$anonymous" \
    'BEGIN { printf "%.3f %.3f %s %s %s %s\n", f - s, t - s, m, q, p, a }'
}

# Six numbers, or the script stops.
checked() {
  [[ $1 =~ ^[0-9.]+( [0-9.]+){5}$ ]] || fail "a run gave no figures: '$1'"
  echo "$1"
}
idling=$(measure "")
naive=$(measure --naive)
read -r i_first i_title i_menu i_question i_peak i_anonymous <<<"$(checked "$idling")"
read -r n_first n_title n_menu n_question n_peak n_anonymous <<<"$(checked "$naive")"

echo "belemchek in a 1280 x 960 window on Xvfb, sound driver $SDL_AUDIODRIVER, $(nproc) cores"
printf '%-42s %12s %12s\n' "" "idling" "naive loop"
printf '%-42s %12s %12s\n' "start to first image (s)" "$i_first" "$n_first"
printf '%-42s %12s %12s\n' "start to complete title screen (s)" "$i_title" "$n_title"
printf '%-42s %12s %12s\n' "CPU, 10 s waiting in the menu (% of a core)" "$i_menu" "$n_menu"
printf '%-42s %12s %12s\n' "CPU, 10 s waiting in a question (% of a core)" "$i_question" "$n_question"
printf '%-42s %12s %12s\n' "peak memory, resident (MB)" "$i_peak" "$n_peak"
printf '%-42s %12s %12s\n' "  of it anonymous memory, at the end (MB)" "$i_anonymous" "$n_anonymous"
