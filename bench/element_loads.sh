#!/usr/bin/env bash
# The cost of loads on elements: a continuous beam of ELEMENTS plane beams (a multiple of 3) on a
# support at every third node (the legacy mode's 50 RAND entries), CASES load cases, each with one
# nodal load (deck "nodal") or with that load and a uniform line load on every element (deck
# "stla"), in the legacy mode and with --ohne-grenzen, with the reports off and with the
# displacements, element forces and reactions printed.
# A further load case costs (w(CASES) - w(1)) / (CASES - 1), w the wall time of a whole run
# (tragwerk_measure time, median of RUNS runs, the decks interleaved, every run in a fresh
# folder). That whole-run figure includes reading the case's 141 STLA records; the runs of the
# same decks with one faulty STLA record more, which stop after the input check, give the
# reading's share, and "analysis" is the figure without it: the case's right-hand side, solve,
# results and reports. The table gives both for each deck, mode and report setting, and the
# ratios stla / nodal. A further load case with the reports off costs a few microseconds, below
# what a wall clock on a shared machine tells apart: with METRIC=instructions each run is
# counted instead (valgrind's callgrind, the instructions of the whole run, one run each:
# the count repeats), and the table is in thousands of instructions.
# Usage   [METRIC=instructions] bench/element_loads.sh BUILD_DIR [RUNS] [CASES] [ELEMENTS]
#         RUNS default 11, CASES 70 (the legacy mode's 70 load records), ELEMENTS 141
set -euo pipefail
build=$(cd "${1:?the built tree}" && pwd)
runs=${2:-11}
cases=${3:-70}
elements=${4:-141}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-element-loads-XXXXXX")
trap 'rm -rf "$work"' EXIT

# deck KIND CASES [BAD]: the structure file on standard output; BAD adds an STLA record on an
# element that does not exist, so that the run stops after the input check.
deck() {
  awk -v kind="$1" -v cases="$2" -v bad="${3:-}" -v n="$elements" 'BEGIN {
    print "KOOR"
    for (k = 0; k <= n; ++k) printf "%s%4d%5s%10.1f%10.1f\n", (k == n ? "*" : " "), k + 1, "", k * 100.0, 0.0
    print "ELEM"
    for (k = 1; k <= n; ++k) printf "%s%4d%5d%5d%5d%5d\n", (k == n ? "*" : " "), k, 1, 2, k, k + 1
    print "REFE"
    print "*   1             9.    21000.      53.8     8356."
    print "RAND"
    printf " %4d     UX                0.UY                0.\n", 1
    for (k = 4; k <= n + 1; k += 3) printf "%s%4d     UY                0.\n", (k == n + 1 ? "*" : " "), k
    print "BELA"
    for (c = 1; c <= cases; ++c) printf "%s%4d%5d%10.1f%10.1f%10.1f\n", (c == cases ? "*" : " "), 2, c, 0.0, 0.0, c * 1.0
    if (kind == "stla" || bad != "") print "STLA"
    if (kind == "stla")
      for (c = 1; c <= cases; ++c)
        for (k = 1; k <= n; ++k)
          printf "%s%4d%5d  GL  GY  %10.3f\n", (bad == "" && c == cases && k == n ? "*" : " "), k, c, -0.01 * c
    if (bad != "") printf "*%4d%5d  GL  GY  %10.3f\n", 9999, 1, -0.01
    print "ENDE"
  }'
}
for kind in nodal stla; do
  for c in 1 "$cases"; do
    deck "$kind" "$c" > "$work/$kind-$c.str"
    deck "$kind" "$c" bad > "$work/$kind-$c-input.str"
  done
done
printf '*DRU   TEST:N ECHO:N VERS:N KRAF:N REAK:N DATP:N\n' > "$work/off"
printf '*DRU   TEST:N ECHO:N VERS:J KRAF:J REAK:J DATP:N\n' > "$work/on"
for r in off on; do
  printf '*TYP    NDIM=2 NFG =3 NTYP=1 ETYP= 9   NAMEN=UXUYRZ\n' >> "$work/$r"
done

metric=${METRIC:-time}
unit=ms
if [ "$metric" = instructions ]; then
  runs=1
  unit=kinstr
fi

# time_run MODE REPORTS DECK: one run's wall time in ms, or its instructions in thousands (a run
# stopped by its input fault too).
time_run() {
  local dir="$work/run"
  rm -rf "$dir" && mkdir "$dir"
  cp "$work/$2" "$dir/B" && cp "$work/$3.str" "$dir/S"
  : > "$dir/in"
  local args=()
  [ "$1" = large ] && args=(--ohne-grenzen)
  if [ "$metric" = instructions ]; then
    (cd "$dir" && OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 valgrind --tool=callgrind \
      --callgrind-out-file=counts "$build/tragwerk" "${args[@]}" B S < in > out 2>&1 || true)
    awk '/^(summary|totals):/ {printf "%.3f\n", $2 / 1000; exit}' "$dir/counts"
    return
  fi
  "$build/bench/tragwerk_measure" time "$dir" in out "$build/tragwerk" "${args[@]}" B S \
    2> /dev/null || true
}

# per_case MODE REPORTS DECK [SUFFIX]: the median cost of a further load case (SUFFIX
# -input: of the runs that stop after the input).
per_case() {
  local one=() all=()
  for _ in $(seq "$runs"); do
    one+=("$(time_run "$1" "$2" "$3-1${4:-}")")
    all+=("$(time_run "$1" "$2" "$3-$cases${4:-}")")
  done
  local w1 wn
  w1=$(printf '%s\n' "${one[@]}" | median)
  wn=$(printf '%s\n' "${all[@]}" | median)
  awk -v a="$wn" -v b="$w1" -v c="$cases" 'BEGIN {printf "%.4f", (a - b) / (c - 1)}'
}

printf '%-7s %-8s %-6s %16s %16s %14s\n' mode reports deck "whole $unit/case" \
  "input $unit/case" "analysis"
for mode in legacy large; do
  for reports in off on; do
    declare -A whole analysis
    for kind in nodal stla; do
      whole[$kind]=$(per_case "$mode" "$reports" "$kind")
      input=$(per_case "$mode" "$reports" "$kind" -input)
      analysis[$kind]=$(awk -v a="${whole[$kind]}" -v b="$input" 'BEGIN {printf "%.4f", a - b}')
      printf '%-7s %-8s %-6s %16s %16s %14s\n' "$mode" "$reports" "$kind" "${whole[$kind]}" \
        "$input" "${analysis[$kind]}"
    done
    awk -v w="${whole[stla]}" -v v="${whole[nodal]}" -v s="${analysis[stla]}" \
      -v n="${analysis[nodal]}" -v m="$mode" -v r="$reports" \
      'BEGIN {printf "%-7s %-8s ratio stla / nodal per load case: whole %.2f, analysis %.2f\n",
              m, r, w / v, s / n}'
  done
done
