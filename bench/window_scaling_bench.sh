#!/usr/bin/env bash
# The window before and after a change of the window code, side by side in one run, on virtual
# displays of its own (Xvfb, no window manager, Mesa's software renderer): how much of a 1366 x 768
# screen's height the picture fills in full screen; how soon the first picture and the complete title
# screen are up on a PC without a sound card, beside a bare SDL window; the peak memory and the
# threads; the processor time during the fades and while the instructions type out, the program's
# and the display server's (the Xvfb process's, which copies what the program sends it); the
# processor time and the wakeups while the program waits, with a sound device present and without
# a sound card.
#   bench/window_scaling_bench.sh [BUILD_DIR] [BEFORE]
# BUILD_DIR is this tree's build (build/, with belemchek-window-figures built); BEFORE the commit to
# hold it against (93659dd, the window code before sharp scaling, unless given), built once into
# BUILD_DIR/bench-before-COMMIT with this tree's belemchek-window-figures. The "sound device present"
# is SDL's dummy driver, whose thread wakes for every buffer as a sound card's does; "no sound card"
# is this machine's own drivers (SDL's own choice), which must find no device.
set -euo pipefail

fail() { echo "window_scaling_bench: $*" >&2; exit 1; }

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ -d "$build" ] || fail "no build folder $build"
build=$(cd "$build" && pwd)  # absolute: the runs below change folder
before_ref=${2:-93659dd}
runs=${RUNS:-15}             # rounds of starts timed for the first-picture figures, the median taken

after_tool="$build/bench/belemchek-window-figures"
bare_tool="$build/bench/belemchek-bare-window"
for tool in "$after_tool" "$bare_tool"; do
  [ -x "$tool" ] || fail "build first: $tool is missing (configure $build with -DBELEMCHEK_BENCH=ON, then cmake --build $build --target belemchek-window-figures belemchek-bare-window)"
done
for command in Xvfb xdotool import convert git cmake; do
  command -v "$command" >/dev/null || fail "needs $command"
done

# The older tree, unpacked and configured once, with this tree's measuring program added; built again
# (only what changed) whenever that program has.
commit=$(git -C "$here" rev-parse --verify --quiet "$before_ref^{commit}") || fail "no commit $before_ref"
before_dir="$build/bench-before-${commit:0:12}"
before_tool="$before_dir/build/bench/belemchek-window-figures"
if [ ! -f "$before_dir/build/CMakeCache.txt" ]; then
  echo "unpacking and configuring $before_ref in $before_dir (once)" >&2
  rm -rf "$before_dir"
  mkdir -p "$before_dir/src"
  git -C "$here" archive "$commit" | tar -x -C "$before_dir/src"
  grep -q window_figures.cmake "$before_dir/src/bench/CMakeLists.txt" ||
    printf '\ninclude(window_figures.cmake)\n' >>"$before_dir/src/bench/CMakeLists.txt"
  cp "$here/bench/window_figures.cmake" "$before_dir/src/bench/"
  cmake -S "$before_dir/src" -B "$before_dir/build" -G Ninja -DBUILD_TESTING=OFF -DBELEMCHEK_BENCH=ON >"$before_dir/configure.log" 2>&1 ||
    fail "configuring $before_ref failed, see $before_dir/configure.log"
fi
for file in window_figures.cpp forwarding_backend.h bare_window.cpp window_figures.cmake; do
  cmp -s "$here/bench/$file" "$before_dir/src/bench/$file" || cp "$here/bench/$file" "$before_dir/src/bench/"
done
cmake --build "$before_dir/build" --target belemchek-window-figures --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-8}" \
  >"$before_dir/build.log" 2>&1 || fail "building $before_ref failed, see $before_dir/build.log"

work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run"
cp "$here/data/font9.tmf" "$here/data/test4.TXT" "$work/run/"

# A virtual display of WIDTH x HEIGHT; its name goes into the variable named third.
# Its server's process goes into the variable named fourth.
start_display() {
  local size="$1x$2" number="$work/display-$1x$2"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>"$work/xvfb-$size.log" &
  servers+=($!)
  printf -v "$4" '%s' "$!"
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.05; done
  [ -s "$number" ] || fail "Xvfb $size did not start: $(cat "$work/xvfb-$size.log")"
  printf -v "$3" ':%s' "$(head -1 "$number")"
}
start_display 1280 1024 desk desk_server      # a 1280 x 960 window at factor 2, before and after
start_display 1366 768 laptop laptop_server  # the laptop, in full screen

# The program without a sound card is this machine's own: none for ALSA, no sound server.
if command -v aplay >/dev/null && aplay -l 2>/dev/null | grep -q '^card '; then
  fail "this machine has a sound card (aplay -l): the no-sound-card figures need one without"
fi
if [ -s /proc/asound/cards ] && ! grep -q 'no soundcards' /proc/asound/cards; then
  fail "this machine has a sound card (/proc/asound/cards): the no-sound-card figures need one without"
fi

# Waits up to SECONDS until FILE holds a line starting with the word WORD; prints the line's second field.
told() {
  local file=$1 word=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    if grep -Eq "^$word( |\$)" "$file" 2>/dev/null; then awk -v w="$word" '$1 == w { print $2; exit }' "$file"; return; fi
    sleep 0.1
  done
  fail "never told $word (in $file: $(cat "$file" 2>/dev/null))"
}

# What a window manager does for a window that asks for the full screen: the virtual display has none.
fill_screen() {
  local display=$1 pid=$2 window
  window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  DISPLAY=$display xdotool windowmove "$window" 0 0 windowsize "$window" 1366 768
}

# Seconds from starting TOOL (with environment settings after it) to its first picture, and for the
# program to its complete title screen: "first title" (the bare window: "first first").
first_picture() {
  local tool=$1 out="$work/first.out" started presented title
  shift
  rm -f "$out"
  started=$EPOCHREALTIME
  (cd "$work/run" && exec env -u SDL_AUDIODRIVER "$@" "$tool" first-picture >"$out" 2>"$work/first.err") || true  # the bare window takes no mode and ignores it
  presented=$(told "$out" first-picture 1)
  title=$presented
  if [ "$tool" != "$bare_tool" ]; then
    title=$(told "$out" title-presented 5)
    [ "$(told "$out" sound 1)" = no ] || fail "a sound device was found: the no-sound-card figure needs a machine without one"
  fi
  awk -v s="$started" -v p="$presented" -v t="$title" 'BEGIN { printf "%.3f %.3f\n", p - s, t - s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Percent of the laptop screen's height that a white picture fills in full screen.
filled_height() {
  local tool=$1 out="$work/white.out" pid height
  rm -f "$out"
  (cd "$work/run" && DISPLAY=$laptop SDL_AUDIODRIVER=dummy exec "$tool" white >"$out" 2>"$work/white.err") &
  pid=$!
  told "$out" white 10 >/dev/null
  fill_screen "$laptop" "$pid"
  sleep 1
  DISPLAY=$laptop import -window root "$work/white.png"
  kill -TERM "$pid"
  wait "$pid" || true
  height=$(convert "$work/white.png" -trim -format '%h' info:)
  awk -v h="$height" 'BEGIN { printf "%.1f\n", 100 * h / 768 }'
}

# The figures of a tour, in this order (processor time in percent of a core, wakeups a second).
tour_figures=(fade-cpu fade-server-cpu typing-cpu typing-server-cpu menu-wait-cpu menu-wait-wakeups
              menu-wait-server-cpu menu-threads question-wait-cpu question-wait-wakeups question-wait-server-cpu
              peak-resident-mb)
# The tour of TOOL, on the desktop or the laptop in full screen, with a sound device present or
# without a sound card: the figures above, one line.
tour() {
  local tool=$1 where=$2 sound=$3 out="$work/tour.out" pid display server figures=() figure
  rm -f "$out"
  if [ "$where" = laptop ]; then display=$laptop server=$laptop_server; else display=$desk server=$desk_server; fi
  local environment=(DISPLAY="$display" BELEMCHEK_DISPLAY_SERVER_PID="$server")
  [ "$sound" = device ] && environment+=(SDL_AUDIODRIVER=dummy)
  if [ "$where" = laptop ]; then
    (cd "$work/run" && exec env -u SDL_AUDIODRIVER "${environment[@]}" "$tool" tour --full-screen >"$out" 2>"$work/tour.err") &
    pid=$!
    fill_screen "$laptop" "$pid"
  else
    (cd "$work/run" && exec env -u SDL_AUDIODRIVER "${environment[@]}" "$tool" tour >"$out" 2>"$work/tour.err") &
    pid=$!
  fi
  told "$out" fade-cpu 30 >/dev/null
  told "$out" menu-wait-cpu 30 >/dev/null
  told "$out" typing-cpu 120 >/dev/null
  told "$out" peak-resident-mb 60 >/dev/null
  wait "$pid" || fail "the tour ended badly: $(cat "$work/tour.err")"
  if [ "$sound" = none ] && ! grep -qi 'no sound' "$work/tour.err"; then
    fail "a sound device was found on the tour: the no-sound-card figures need a machine without one"
  fi
  for figure in "${tour_figures[@]}"; do figures+=("$(told "$out" "$figure" 1)"); done
  echo "${figures[*]}"
}

echo "first pictures, $runs rounds of three starts" >&2
: >"$work/rounds"
for run in $(seq "$runs"); do
  # Each in turn first: a start right after another's is a little quicker. The three of a round are
  # also held against each other, which a machine whose load drifts disturbs far less.
  case $((run % 3)) in
    0) order="before after bare" ;;
    1) order="after bare before" ;;
    *) order="bare before after" ;;
  esac
  for which in $order; do
    case $which in
      before) b=$(first_picture "$before_tool" DISPLAY="$desk") ;;
      after) a=$(first_picture "$after_tool" DISPLAY="$desk") ;;
      bare) n=$(first_picture "$bare_tool" DISPLAY="$desk") ;;
    esac
  done
  echo "$b $a $n" >>"$work/rounds"  # before: first title, after: first title, bare: first first
done
column_median() { awk -v f="$1" '{ print $f }' "$work/rounds" | median; }
b_first=$(column_median 1); b_title=$(column_median 2); a_first=$(column_median 3); a_title=$(column_median 4)
bare=$(column_median 5)
b_over=$(awk '{ printf "%.3f\n", $1 - $5 }' "$work/rounds" | median)
a_over=$(awk '{ printf "%.3f\n", $3 - $5 }' "$work/rounds" | median)

echo "full screen" >&2
b_fill=$(filled_height "$before_tool"); a_fill=$(filled_height "$after_tool")

echo "tours: the window, full screen, the window without a sound card (about a minute each)" >&2
declare -A before after
for run in desk:device laptop:device desk:none; do
  before[$run]=$(tour "$before_tool" "${run%:*}" "${run#*:}")
  after[$run]=$(tour "$after_tool" "${run%:*}" "${run#*:}")
done
# Figure NAME of the tour RUN (where:sound) of SIDE (before or after).
figure() {
  local -n side=$1
  local i fields
  read -r -a fields <<<"${side[$2]}"
  for i in "${!tour_figures[@]}"; do
    if [ "${tour_figures[$i]}" = "$3" ]; then
      [ -n "${fields[$i]:-}" ] || fail "a measurement could not be taken ($1, $2, $3), see above"
      echo "${fields[$i]}"
      return
    fi
  done
  fail "no figure $3"
}
# The program's and the display server's processor time together.
together() { awk -v a="$(figure "$1" "$2" "$3-cpu")" -v b="$(figure "$1" "$2" "$3-server-cpu")" 'BEGIN { printf "%.2f", a + b }'; }
row() { echo "| $1 | $2 | $3 | $4 |"; }
# A tour's figure, before and after.
tour_row() { row "$1" "$(figure before "$2" "$3")" "$(figure after "$2" "$3")" "${4:-}"; }
# The rows of a span that draws (fade or typing): the program, the display server, the two together.
drawing_rows() {
  local key=$1 what=$2 run=$3 span=$4 goal=$5
  tour_row "CPU $what, $span: the program (% of a core)" "$run" "$key-cpu"
  tour_row "the display server (Xvfb) over the same span" "$run" "$key-server-cpu"
  row "the two together" "$(together before "$run" "$key")" "$(together after "$run" "$key")" "$goal"
}

echo "Xvfb, $(nproc) cores; before: $before_ref, after: $(git -C "$here" rev-parse --short HEAD)$(git -C "$here" diff --quiet HEAD || echo ' with changes')"
echo
echo "| figure | before | after | goal |"
echo "|---|--:|--:|---|"
row "full screen on 1366 × 768: share of the screen's height the picture fills (%)" "$b_fill" "$a_fill" 100
row "first picture after start, no sound card (s, median of $runs)" "$b_first" "$a_first" "≤ bare window + 0.010"
row "first picture of a bare SDL window of the same size, 1280 × 960 (s, median of $runs)" "$bare" "$bare" ""
row "first picture, no sound card, later than the bare window's in the same round (s, median of $runs)" "$b_over" "$a_over" "≤ 0.010"
row "complete title screen after start, no sound card (s, median of $runs)" "$b_title" "$a_title" ""
tour_row "peak resident memory over the tour, 1280 × 960 window, sound device present (MB)" desk:device peak-resident-mb
tour_row "threads, waiting in the menu, same" desk:device menu-threads
tour_row "peak resident memory over the tour, no sound card (MB)" desk:none peak-resident-mb
tour_row "threads, waiting in the menu, no sound card" desk:none menu-threads
drawing_rows fade "during a fade (out and the menu's in)" desk:device "1280 × 960 window" "≤ 15"
drawing_rows typing "while the instructions type out" desk:device "1280 × 960 window" "≤ 5"
drawing_rows fade "during a fade" laptop:device "full screen on 1366 × 768" "≤ 15"
drawing_rows typing "while the instructions type out" laptop:device "full screen on 1366 × 768" "≤ 5"
tour_row "CPU waiting in the menu, sound device present, 1280 × 960 window (% of a core)" desk:device menu-wait-cpu "≤ 0.1"
tour_row "CPU waiting in a question, same" desk:device question-wait-cpu "≤ 0.1"
tour_row "the display server meanwhile, in the menu (% of a core)" desk:device menu-wait-server-cpu
tour_row "wakeups a second waiting in the menu, same (the program's threads)" desk:device menu-wait-wakeups
tour_row "wakeups a second waiting in a question, same" desk:device question-wait-wakeups
tour_row "CPU waiting in the menu, full screen on 1366 × 768" laptop:device menu-wait-cpu "≤ 0.1"
tour_row "CPU waiting in a question, same" laptop:device question-wait-cpu "≤ 0.1"
tour_row "CPU waiting in the menu, no sound card, 1280 × 960 window" desk:none menu-wait-cpu "≤ 0.1"
tour_row "CPU waiting in a question, same" desk:none question-wait-cpu "≤ 0.1"
tour_row "wakeups a second waiting in the menu, no sound card" desk:none menu-wait-wakeups
tour_row "wakeups a second waiting in a question, no sound card" desk:none question-wait-wakeups
