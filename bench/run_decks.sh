#!/usr/bin/env bash
# Runs tragwerk on the largest decks (made by tragwerk_bench_decks) and prints one row per deck:
# the median wall time of RUNS runs, each in a fresh folder, and the peak memory of the runs
# (maximum resident set size from /usr/bin/time -v), beside the same figures of two empty C++
# programs: "int main() {}" (as linked, the C library only) and one that loads the C++ runtime
# and its console streams, as tragwerk does; the last column is the peak above the latter. The two
# empty programs also show what starting a process under /usr/bin/time costs.
# Usage   bench/run_decks.sh BUILD_DIR [RUNS] [DECK...]     (RUNS defaults to 7; all decks)
# Needs   bash 5 (EPOCHREALTIME), /usr/bin/time (Debian package "time").
set -euo pipefail

build=$(cd "${1:?usage: run_decks.sh BUILD_DIR [RUNS] [DECK...]}" && pwd)
runs=${2:-7}
shift $(( $# >= 2 ? 2 : 1 ))
program=$build/tragwerk
empty=$build/bench/tragwerk_empty
empty_iostream=$build/bench/tragwerk_empty_iostream
for f in "$program" "$empty" "$empty_iostream" "$build/bench/tragwerk_bench_decks"; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_bench_decks" "$work/decks" > "$work/names"
if (( $# > 0 )); then printf '%s\n' "$@" > "$work/names"; fi

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"

# One run in a fresh folder; appends "wall_ms peak_kib" to $work/samples.
run_once() {
  local deck=$1 command=$2 dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  if [[ -n $deck ]]; then
    cp "$work/decks/$deck.bef" "$work/decks/$deck.str" "$dir/"
    printf '%s.bef\n%s.str\n' "$deck" "$deck" > "$dir/.names"
  else
    : > "$dir/.names"
  fi
  local t0=$EPOCHREALTIME
  (cd "$dir" && /usr/bin/time -v -o "$work/time.txt" "$command" < .names > .console 2>&1) || {
    echo "run of ${deck:-the empty program} failed:" >&2; cat "$dir/.console" >&2; exit 1; }
  local t1=$EPOCHREALTIME
  if [[ -n $deck ]] && ! grep -q 'Execution terminated : 0' "$dir/.console"; then
    echo "run of $deck did not end normally:" >&2; cat "$dir/.console" >&2; exit 1
  fi
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  awk -v a="$t0" -v b="$t1" -v p="$peak" 'BEGIN {printf "%.3f %d\n", (b - a) * 1000, p}' >> "$work/samples"
  rm -rf "$dir"
}

# One row: name, median and smallest wall time, median peak memory, its excess over the baseline.
row() {
  local name=$1 deck=$2 command=$3
  : > "$work/samples"
  for ((k = 0; k < runs; ++k)); do run_once "$deck" "$command"; done
  local wall best peak
  wall=$(cut -d' ' -f1 "$work/samples" | median)
  best=$(cut -d' ' -f1 "$work/samples" | sort -n | head -1)
  peak=$(cut -d' ' -f2 "$work/samples" | median | awk '{printf "%d", $1 + 0.5}')
  [[ -n ${set_base:-} ]] && base_peak=$peak
  printf '%-10s %10.2f %10.2f %10d %+10d\n' "$name" "$wall" "$best" "$peak" $((peak - base_peak))
}

echo "tragwerk on $(nproc) cores, $runs runs per row ($(uname -m), $(date +%F))"
printf '%-10s %10s %10s %10s %10s\n' deck "median ms" "min ms" "peak KiB" "vs C++"
set_base=1 row "(C++)" "" "$empty_iostream"
row "(empty)" "" "$empty"
while read -r deck; do row "$deck" "$deck" "$program"; done < "$work/names"
