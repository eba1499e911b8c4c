#!/usr/bin/env bash
# Memory over a long day: runs 10, 100 and 1,000 whole tests of the sample bank in ONE program run on
# the simulated machine and prints the peak resident memory and the real time of each run. The script
# of a long run is itself large, so each run is paired with a baseline run of the same script whose
# program quits at once: the program's own memory is the difference, and it is flat when the
# difference does not grow with the number of tests.
#   bench/sim_many_tests.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
sim="$build/bin/belemchek-sim"
[ -x "$sim" ] || { echo "build first: $sim is missing" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/test4.TXT" "$here/data/font9.tmf" "$work/"

one_test() {
  printf 'wait\nkey Enter\ntype АБВГ\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n'
  for _ in $(seq 10); do printf 'wait\nkey Enter\n'; done
  printf 'wait\nkey Space\n'
}

peak_kb() {  # script -> "peak-RSS-KB real-seconds"
  /usr/bin/time -f '%M %e' -o "$work/time.txt" "$sim" --dir "$work" --limit 1000000 "$1" >/dev/null 2>&1 || true
  cat "$work/time.txt"
}

printf '%8s %12s %14s %16s %10s %10s\n' tests "log lines" "peak RSS (KB)" "baseline (KB)" "program" "real (s)"
for n in 10 100 1000; do
  tests="$work/tests-$n.txt"
  for _ in $(seq "$n"); do one_test; done > "$tests"
  { printf 'wait\nkey Space\n'; cat "$tests"; printf 'wait\nkey Up\nwait\nkey Enter\nend\n'; } > "$work/run.sim"
  { printf 'wait\nkey Space\nwait\nkey Up\nwait\nkey Enter\n'; cat "$tests"; printf 'end\n'; } > "$work/baseline.sim"
  rm -f "$work/rezf.txt"
  read -r rss real < <(peak_kb "$work/run.sim")
  lines=$(wc -l < "$work/rezf.txt")
  read -r base _ < <(peak_kb "$work/baseline.sim")
  printf '%8d %12d %14d %16d %10d %10s\n' "$n" "$lines" "$rss" "$base" "$((rss - base))" "$real"
done
