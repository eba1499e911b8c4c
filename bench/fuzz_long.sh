#!/usr/bin/env bash
# Long runs of the fuzz targets on several cores, to find what the minute of scripts/fuzz does not:
#   bench/fuzz_long.sh [SECONDS_EACH] [WORKERS] [BUILD_DIR] [TARGET...]
# (600 s each, 8 worker processes, build-fuzz/, all five targets: bank text music script program).
# The targets run one after another, each with WORKERS processes at once (libFuzzer's -jobs and
# -workers) that share one corpus, BUILD_DIR/fuzz-long/<target>/, seeded from the committed one and
# kept from run to run. Leave cores for others: WORKERS is the number of cores taken.
# At the end a table gives per target the executions of all workers, the executions per second (all
# workers together, and of one), and libFuzzer's cov: and ft: figures of the corpus the run left,
# measured again by one pass over it. Inputs that show a fault stay in BUILD_DIR/fuzz-long/ as
# <target>-crash-* (or -timeout-, -leak-, -oom-); the script then exits 1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
workers=${2:-8}
build=${3:-"$here/build-fuzz"}
shift $(( $# < 3 ? $# : 3 ))
source "$here/scripts/lib/fuzz.sh"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${fuzz_targets[@]}")

fuzz_build "$build" "$workers" >/dev/null

long="$build/fuzz-long"
mkdir -p "$long"
rows=()
faulty=()
for target in "${targets[@]}"; do
  corpus="$long/$target"
  logs="$long/logs-$target"
  rm -rf "$logs"
  mkdir -p "$corpus" "$logs"
  cp -n "$here/tests/fuzz/corpus/$target/"* "$corpus/"
  program="$build/fuzz/fuzz_$target"
  echo "fuzz_long: $target, $workers workers, $seconds s ..." >&2
  # The jobs write their logs (fuzz-N.log) into the folder they are started in.
  (cd "$logs" && "$program" -jobs="$workers" -workers="$workers" -max_total_time="$seconds" \
      -max_len="$(fuzz_max_len "$target")" -timeout=60 -print_final_stats=1 -artifact_prefix="$long/$target-" \
      "$corpus" >/dev/null 2>&1) || true

  runs=$(cat "$logs"/fuzz-*.log | sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' |
         awk '{ s += $1 } END { print s + 0 }')
  measured=$("$program" -runs=0 -max_len="$(fuzz_max_len "$target")" "$corpus" 2>&1 |
             grep -E '^#[0-9]+[[:space:]]+INITED' | tail -n 1)
  cov=$(grep -oE 'cov: [0-9]+' <<<"$measured" | grep -oE '[0-9]+' || echo "?")
  ft=$(grep -oE 'ft: [0-9]+' <<<"$measured" | grep -oE '[0-9]+' || echo "?")
  units=$(grep -oE 'corp: [0-9]+' <<<"$measured" | grep -oE '[0-9]+' || echo "?")
  found=$(find "$long" -maxdepth 1 -name "$target-*" -newer "$logs" | wc -l)
  [ "$found" -eq 0 ] || faulty+=("$target")
  rows+=("$(printf '| %-7s | %12s | %10s | %8s | %5s | %6s | %6s | %6s |' "$target" "$runs" \
            "$(( runs / seconds ))" "$(( runs / seconds / workers ))" "$cov" "$ft" "$units" "$found")")
done

echo "$workers workers, $seconds s a target ($(date +%Y-%m-%d))"
echo "| target  |   executions | runs/s all | runs/s 1 |  cov: |    ft: | inputs | faults |"
echo "|---------|-------------:|-----------:|---------:|------:|-------:|-------:|-------:|"
printf '%s\n' "${rows[@]}"
if [ ${#faulty[@]} -gt 0 ]; then
  echo "fuzz_long: faults found by: ${faulty[*]} (inputs in $long/)" >&2
  exit 1
fi
