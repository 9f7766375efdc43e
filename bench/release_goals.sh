#!/usr/bin/env bash
# The cost of the end releases in the assembly: the frame of tragwerk_release_decks without and
# with a release on every girder end, run RUNS times each (default 11) with --ohne-grenzen
# --loeser=cholmod --zeiten; the medians of the whole assembly (the three GESAMT phases summed:
# the elements checked, the pattern, the stiffness) and their ratio.
# The phases take milliseconds, which a shared machine's clock does not tell apart well: with
# METRIC=instructions each deck is run once under valgrind's callgrind instead and the figures
# are the instructions of GESAMT and all it calls (the count repeats).
#   [METRIC=instructions] release_goals.sh BUILD_DIR [RUNS [BAYS STOREYS]]
#   (an optimised build: ci-gcc or bench)
set -euo pipefail
build=$(cd "${1:?the built tree}" && pwd)
runs=${2:-11}
. "$(dirname "$0")/median.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_release_decks" "$work" "${3:-40}" "${4:-60}"
declare -A m
if [ "${METRIC:-time}" = instructions ]; then
  for deck in ohne mit; do
    dir="$work/$deck.count"
    mkdir "$dir"
    cp "$work/$deck.bef" "$work/$deck.str" "$dir"
    (cd "$dir" && OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 valgrind --tool=callgrind \
      --callgrind-out-file=counts "$build/tragwerk" --ohne-grenzen --loeser=cholmod "$deck.bef" \
      "$deck.str" > /dev/null 2>&1)
    m[$deck]=$(callgrind_annotate --inclusive=yes "$dir/counts" 2> /dev/null |
      awk '/GESAMT\(EquationSolver&/ && !n++ {gsub(",", "", $1); print $1}')
    echo "$deck: GESAMT ${m[$deck]} instructions"
  done
  awk -v a="${m[ohne]}" -v b="${m[mit]}" 'BEGIN {printf "ratio mit/ohne: %.3f\n", b / a}'
  exit 0
fi
for deck in ohne mit; do
  for ((r = 0; r < runs; ++r)); do
    dir="$work/$deck.$r"
    mkdir "$dir"
    cp "$work/$deck.bef" "$work/$deck.str" "$dir"
    (cd "$dir" && "$build/tragwerk" --ohne-grenzen --loeser=cholmod --zeiten "$deck.bef" \
      "$deck.str" 2>&1 >/dev/null | awk '/GESAMT/ {sum += $3} END {print sum}')
    rm -rf "$dir"
  done > "$work/$deck.times"
  m[$deck]=$(median < "$work/$deck.times")
  echo "$deck: GESAMT median ${m[$deck]} s over $runs runs"
done
awk -v a="${m[ohne]}" -v b="${m[mit]}" 'BEGIN {printf "ratio mit/ohne: %.3f\n", b / a}'
