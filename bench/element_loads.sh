#!/usr/bin/env bash
# The cost of loads on elements: a continuous beam of ELEMENTS plane beams (a multiple of 3) on a
# support at every third node (the legacy mode's 50 RAND entries), CASES load cases, each with one nodal load (deck "nodal") or with that load and a uniform
# line load on every element (deck "stla"), in the legacy mode and with --ohne-grenzen. Reports
# off, so that the figure is the load cases' right-hand sides, solves and element results.
# A further load case costs (w(CASES) - w(1)) / (CASES - 1), w the wall time of a whole run
# (tragwerk_measure time, median of RUNS runs, the decks interleaved); the table gives it for each
# deck and mode and the ratio stla / nodal. Every run is in a fresh folder.
# Usage   bench/element_loads.sh BUILD_DIR [RUNS] [CASES] [ELEMENTS]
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

# deck KIND CASES: the structure file on standard output.
deck() {
  awk -v kind="$1" -v cases="$2" -v n="$elements" 'BEGIN {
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
    if (kind == "stla") {
      print "STLA"
      for (c = 1; c <= cases; ++c)
        for (k = 1; k <= n; ++k)
          printf "%s%4d%5d  GL  GY  %10.3f\n", (c == cases && k == n ? "*" : " "), k, c, -0.01 * c
    }
    print "ENDE"
  }'
}
printf '*DRU   TEST:N ECHO:N VERS:N KRAF:N REAK:N DATP:N\n*TYP    NDIM=2 NFG =3 NTYP=1 ETYP= 9   NAMEN=UXUYRZ\n' > "$work/B"
for kind in nodal stla; do
  deck "$kind" 1 > "$work/$kind-1.str"
  deck "$kind" "$cases" > "$work/$kind-$cases.str"
done

# time MODE KIND CASES: one run's wall time in ms.
time_run() {
  local dir="$work/run"
  rm -rf "$dir" && mkdir "$dir"
  cp "$work/B" "$dir/B" && cp "$work/$2-$3.str" "$dir/S"
  : > "$dir/in"
  local args=()
  [ "$1" = large ] && args=(--ohne-grenzen)
  "$build/bench/tragwerk_measure" time "$dir" in out "$build/tragwerk" "${args[@]}" B S
}

printf '%-7s %-6s %12s %12s %16s\n' mode deck "w(1) ms" "w($cases) ms" "per case ms"
for mode in legacy large; do
  declare -A per
  for kind in nodal stla; do
    one=() all=()
    for _ in $(seq "$runs"); do
      one+=("$(time_run "$mode" "$kind" 1)")
      all+=("$(time_run "$mode" "$kind" "$cases")")
    done
    w1=$(printf '%s\n' "${one[@]}" | median)
    wn=$(printf '%s\n' "${all[@]}" | median)
    per[$kind]=$(awk -v a="$wn" -v b="$w1" -v c="$cases" 'BEGIN {printf "%.4f", (a - b) / (c - 1)}')
    printf '%-7s %-6s %12s %12s %16s\n' "$mode" "$kind" "$w1" "$wn" "${per[$kind]}"
  done
  awk -v s="${per[stla]}" -v n="${per[nodal]}" -v m="$mode" \
    'BEGIN {printf "%-7s ratio stla / nodal per load case: %.2f\n", m, s / n}'
done
