#!/usr/bin/env bash
# The speed goals of the 8-node quadrilateral in the large mode (tragwerk --ohne-grenzen), on the
# decks of tragwerk_large_decks: viereck8e5, a plate of about 10^5 nodes of 8-node
# quadrilaterals, against platte5, the plate of triangles (5 * 10^4 nodes), and against CHOLMOD
# called directly on its own matrix (tragwerk_deck_cholmod):
#   1  assembly per node, quadrilaterals / triangles: the sum of the GESAMT phases of --zeiten
#      (the elements' checks, the pattern, the stiffness) over the deck's nodes; the goal is 2
#   2  the whole run of viereck8e5 (wall time, one load case, displacements and reactions
#      printed) / CHOLMOD's own analysis, factorization and solve of the same matrix; goal 1.5
# Medians of RUNS runs, the decks' runs interleaved, each in a fresh folder. OPENBLAS_NUM_THREADS
# is 1 unless it is set, for the program and for CHOLMOD alike.
# Usage   bench/plane_goals.sh BUILD_DIR [RUNS]     RUNS default 5
# Needs   the targets tragwerk (built with CHOLMOD) and bench/ (tragwerk_large_decks,
#         tragwerk_deck_cholmod), Linux.
set -euo pipefail

build=$(cd "${1:?usage: plane_goals.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-5}
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
program=$build/tragwerk
direct=$build/bench/sparse/tragwerk_deck_cholmod
for f in "$program" "$direct" "$build/bench/tragwerk_large_decks"; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-plane-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_large_decks" "$work/decks" 1 5 > /dev/null

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
now() { date +%s.%N; }

# The nodes of a deck: the records of its KOOR block.
nodes_of() {
  awk '/^KOOR/ {on = 1; next} /^ELEM/ {on = 0} on {n++} END {print n}' "$work/decks/$1.str"
}

# A fresh folder holding the deck NAME; prints its path.
fresh() {
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$work/decks/$1.bef" "$work/decks/$1.str" "$dir/"
  echo "$dir"
}

# One run of the large mode: appends the wall time to NAME.wall, the assembly to NAME.gesamt.
large_run() {
  local name=$1 dir t0 t1
  dir=$(fresh "$name")
  t0=$(now)
  (cd "$dir" && "$program" --ohne-grenzen --zeiten "$name.bef" "$name.str" > .console 2> .err) ||
    { echo "run of $name failed:" >&2; cat "$dir/.err" >&2; exit 1; }
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}' >> "$work/$name.wall"
  awk '/Zeit .* s GESAMT/ {s += $3} END {print s}' "$dir/.err" >> "$work/$name.gesamt"
  rm -rf "$dir"
}

# One run of CHOLMOD on the deck's matrix: analysis + factorization + solve to NAME.direct.
direct_run() {
  local name=$1 dir
  dir=$(fresh "$name")
  (cd "$dir" && "$direct" "$name.bef" "$name.str" > .console 2> .err) ||
    { echo "CHOLMOD on $name failed:" >&2; cat "$dir/.err" >&2; exit 1; }
  awk '$1 == "cholmod" && ($2 == "analyse" || $2 == "factorize" || $2 == "solve1") {s += $3}
       END {print s}' "$dir/.err" >> "$work/$name.direct"
  rm -rf "$dir"
}

for ((r = 1; r <= runs; ++r)); do
  large_run platte5
  large_run viereck8e5
  direct_run viereck8e5
done

tri_nodes=$(nodes_of platte5)
quad_nodes=$(nodes_of viereck8e5)
tri_gesamt=$(median < "$work/platte5.gesamt")
quad_gesamt=$(median < "$work/viereck8e5.gesamt")
quad_wall=$(median < "$work/viereck8e5.wall")
quad_direct=$(median < "$work/viereck8e5.direct")
echo "medians of $runs runs, OPENBLAS_NUM_THREADS=$OPENBLAS_NUM_THREADS"
printf '%-12s %8s %12s %16s %12s\n' deck nodes "assembly s" "per node us" "whole run s"
printf '%-12s %8d %12.4f %16.3f %12.3f\n' platte5 "$tri_nodes" "$tri_gesamt" \
  "$(awk -v a="$tri_gesamt" -v n="$tri_nodes" 'BEGIN {print a / n * 1e6}')" \
  "$(median < "$work/platte5.wall")"
printf '%-12s %8d %12.4f %16.3f %12.3f\n' viereck8e5 "$quad_nodes" "$quad_gesamt" \
  "$(awk -v a="$quad_gesamt" -v n="$quad_nodes" 'BEGIN {print a / n * 1e6}')" "$quad_wall"
echo "CHOLMOD's own analysis, factorization and solve of viereck8e5: $(printf '%.3f' "$quad_direct") s"
awk -v qa="$quad_gesamt" -v qn="$quad_nodes" -v ta="$tri_gesamt" -v tn="$tri_nodes" \
  'BEGIN {printf "goal 1  assembly per node, quadrilaterals / triangles: %.2f (goal 2)\n",
          (qa / qn) / (ta / tn)}'
awk -v w="$quad_wall" -v c="$quad_direct" \
  'BEGIN {printf "goal 2  whole run / CHOLMOD alone: %.2f (goal 1.5)\n", w / c}'
