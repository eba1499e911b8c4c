#!/usr/bin/env bash
# The window before and after sharp scaling, side by side in one run, on virtual displays of its own
# (Xvfb, no window manager, Mesa's software renderer): how much of a 1366 x 768 screen's height the
# picture fills in full screen; how soon the first picture is up on a PC without a sound card, beside
# a bare SDL window; the processor time while the program waits with a sound device present, during
# the fades and while the instructions type out.
#   bench/window_scaling_bench.sh [BUILD_DIR] [BEFORE]
# BUILD_DIR is this tree's build (build/, with belemchek-window-figures built); BEFORE the commit to
# hold it against (93659dd, the window code before sharp scaling), built once into
# BUILD_DIR/bench-before-COMMIT with this tree's belemchek-window-figures. The "sound device present"
# is SDL's dummy driver, whose thread wakes for every buffer as a sound card's does; "no sound card"
# is this machine's own drivers, which must find no device.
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

# The older tree, built once, with this tree's measuring program added.
commit=$(git -C "$here" rev-parse --verify --quiet "$before_ref^{commit}") || fail "no commit $before_ref"
before_dir="$build/bench-before-${commit:0:12}"
before_tool="$before_dir/build/bench/belemchek-window-figures"
if [ ! -x "$before_tool" ]; then
  echo "building $before_ref into $before_dir (once)" >&2
  rm -rf "$before_dir"
  mkdir -p "$before_dir/src"
  git -C "$here" archive "$commit" | tar -x -C "$before_dir/src"
  cp "$here/bench/window_figures.cpp" "$here/bench/forwarding_backend.h" "$here/bench/bare_window.cpp" \
    "$here/bench/window_figures.cmake" "$before_dir/src/bench/"
  grep -q window_figures.cmake "$before_dir/src/bench/CMakeLists.txt" ||
    printf '\ninclude(window_figures.cmake)\n' >>"$before_dir/src/bench/CMakeLists.txt"
  cmake -S "$before_dir/src" -B "$before_dir/build" -G Ninja -DBUILD_TESTING=OFF -DBELEMCHEK_BENCH=ON >"$before_dir/configure.log" 2>&1 ||
    fail "configuring $before_ref failed, see $before_dir/configure.log"
  cmake --build "$before_dir/build" --target belemchek-window-figures >"$before_dir/build.log" 2>&1 ||
    fail "building $before_ref failed, see $before_dir/build.log"
fi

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
start_display() {
  local size="$1x$2" number="$work/display-$1x$2"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>"$work/xvfb-$size.log" &
  servers+=($!)
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.05; done
  [ -s "$number" ] || fail "Xvfb $size did not start: $(cat "$work/xvfb-$size.log")"
  printf -v "$3" ':%s' "$(head -1 "$number")"
}
start_display 1280 1024 desk   # a 1280 x 960 window at factor 2, before and after
start_display 1366 768 laptop  # the laptop, in full screen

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

# Seconds from starting TOOL (with environment settings after it) to its first picture.
first_picture() {
  local tool=$1 out="$work/first.out" started presented
  shift
  rm -f "$out"
  started=$EPOCHREALTIME
  (cd "$work/run" && exec env "$@" "$tool" first-picture >"$out" 2>"$work/first.err") || true  # the bare window takes no mode and ignores it
  presented=$(told "$out" first-picture 1)
  if [ "$tool" != "$bare_tool" ] && [ "$(told "$out" sound 1)" != no ]; then
    fail "a sound device was found: the no-sound-card figure needs a machine without one"
  fi
  awk -v s="$started" -v p="$presented" 'BEGIN { printf "%.3f\n", p - s }'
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

# The tour: "fade typing menu question" in percent of a core; on the laptop in full screen when asked.
tour() {
  local tool=$1 where=$2 out="$work/tour.out" pid
  rm -f "$out"
  if [ "$where" = laptop ]; then
    (cd "$work/run" && DISPLAY=$laptop SDL_AUDIODRIVER=dummy exec "$tool" tour --full-screen >"$out" 2>"$work/tour.err") &
    pid=$!
    fill_screen "$laptop" "$pid"
  else
    (cd "$work/run" && DISPLAY=$desk SDL_AUDIODRIVER=dummy exec "$tool" tour >"$out" 2>"$work/tour.err") &
    pid=$!
  fi
  local fade typing menu question
  fade=$(told "$out" fade-cpu 30)
  menu=$(told "$out" menu-wait-cpu 30)
  typing=$(told "$out" typing-cpu 120)
  question=$(told "$out" question-wait-cpu 60)
  wait "$pid" || fail "the tour ended badly: $(cat "$work/tour.err")"
  echo "$fade $typing $menu $question"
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
  echo "$b $a $n" >>"$work/rounds"
done
column_median() { awk -v f="$1" '{ print $f }' "$work/rounds" | median; }
b_first=$(column_median 1); a_first=$(column_median 2); bare=$(column_median 3)
b_over=$(awk '{ printf "%.3f\n", $1 - $3 }' "$work/rounds" | median)
a_over=$(awk '{ printf "%.3f\n", $2 - $3 }' "$work/rounds" | median)

echo "full screen" >&2
b_fill=$(filled_height "$before_tool"); a_fill=$(filled_height "$after_tool")

echo "tours: the window, then full screen (about a minute each)" >&2
read -r b_fade b_typing b_menu b_question <<<"$(tour "$before_tool" desk)"
read -r a_fade a_typing a_menu a_question <<<"$(tour "$after_tool" desk)"
read -r bf_fade bf_typing bf_menu bf_question <<<"$(tour "$before_tool" laptop)"
read -r af_fade af_typing af_menu af_question <<<"$(tour "$after_tool" laptop)"
for figure in b_fill a_fill b_fade b_typing b_menu b_question a_fade a_typing a_menu a_question \
              bf_fade bf_typing bf_menu bf_question af_fade af_typing af_menu af_question; do
  [ -n "${!figure:-}" ] || fail "a measurement could not be taken ($figure), see above"
done

echo "Xvfb, $(nproc) cores; before: $before_ref, after: $(git -C "$here" rev-parse --short HEAD)$(git -C "$here" diff --quiet HEAD || echo ' with changes')"
echo
echo "| figure | before | after | goal |"
echo "|---|--:|--:|---|"
echo "| full screen on 1366 × 768: share of the screen's height the picture fills (%) | $b_fill | $a_fill | 100 |"
echo "| first picture after start, no sound card (s, median of $runs) | $b_first | $a_first | ≤ bare window + 0.010 |"
echo "| first picture of a bare SDL window of the same size, 1280 × 960 (s, median of $runs) | $bare | $bare | |"
echo "| first picture, no sound card, later than the bare window's in the same round (s, median of $runs) | $b_over | $a_over | ≤ 0.010 |"
echo "| CPU waiting in the menu, sound device present, 1280 × 960 window (% of a core) | $b_menu | $a_menu | ≤ 0.1 |"
echo "| CPU waiting in a question, same | $b_question | $a_question | ≤ 0.1 |"
echo "| CPU waiting in the menu, full screen on 1366 × 768 | $bf_menu | $af_menu | ≤ 0.1 |"
echo "| CPU waiting in a question, same | $bf_question | $af_question | ≤ 0.1 |"
echo "| CPU during a fade (out and the menu's in), 1280 × 960 window | $b_fade | $a_fade | ≤ 15 |"
echo "| CPU while the instructions type out, 1280 × 960 window | $b_typing | $a_typing | ≤ 5 |"
echo "| CPU during a fade, full screen on 1366 × 768 | $bf_fade | $af_fade | ≤ 15 |"
echo "| CPU while the instructions type out, same | $bf_typing | $af_typing | ≤ 5 |"
