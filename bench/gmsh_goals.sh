#!/usr/bin/env bash
# The converters at 10^5 and 10^6 nodes against the analysis of their deck: tragwerk-gmsh
# --ohne-grenzen on a Gmsh mesh of a square plate (tragwerk_gmsh_mesh), the same with
# --umnummerieren (the band-width search asked for), tragwerk-nummer --ohne-grenzen on the
# converted deck, and tragwerk --ohne-grenzen on that deck (its own solver: CHOLMOD). Each is
# run RUNS times in a fresh folder (medians, wall time); the ratio is converter / analysis.
# The deck asks for displacements and reactions only (--druck NNJNJN), as the large mode's
# scaling series does, so that the report stays small beside the solution.
# Usage   bench/gmsh_goals.sh BUILD_DIR [RUNS] [SIZES]
#         RUNS default 3, SIZES the node counts (default "100000 1000000")
# Needs   the targets tragwerk (built with CHOLMOD), tragwerk-gmsh, tragwerk-nummer and
#         tragwerk_gmsh_mesh (bench/), Linux.
set -euo pipefail

build=$(cd "${1:?usage: gmsh_goals.sh BUILD_DIR [RUNS] [SIZES]}" && pwd)
runs=${2:-3}
sizes=${3:-100000 1000000}
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
program=$build/tragwerk
gmsh=$build/tools/tragwerk-gmsh
nummer=$build/tools/tragwerk-nummer
mesher=$build/bench/tragwerk_gmsh_mesh
for f in "$program" "$gmsh" "$nummer" "$mesher"; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk, the tools and bench first" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-gmsh-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
now() { date +%s.%N; }

# Runs the command in a fresh folder holding the given files of $work; prints the wall time.
timed() {
  local files=$1 dir t0 t1
  shift
  dir=$(mktemp -d "$work/run.XXXXXX")
  for f in $files; do cp "$work/$f" "$dir/"; done
  t0=$(now)
  if ! (cd "$dir" && "$@" > .console 2> .err); then
    echo "failed: $*" >&2; cat "$dir/.err" >&2; exit 1
  fi
  t1=$(now)
  rm -rf "$dir"
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}'
}

reference=(--referenz "PLATTE=1 0.01 2.1e8 0.3" --ohne-grenzen --druck NNJNJN)
printf '%-9s %-9s %12s %12s %12s %12s %8s %8s\n' nodes equations gmsh_s gmsh_renum_s \
  nummer_s analysis_s gmsh/an renum/an
for size in $sizes; do
  "$mesher" "$work/p.msh" "$size" > /dev/null
  (cd "$work" && "$gmsh" p.msh p "${reference[@]}" --ueberschreiben > p.console)
  nodes=$(sed -n 's/.*Knoten NKN \([0-9]*\),.*/\1/p' "$work/p.console")
  : > "$work/g" ; : > "$work/u" ; : > "$work/n" ; : > "$work/a"
  for ((r = 0; r < runs; ++r)); do
    timed p.msh "$gmsh" p.msh p "${reference[@]}" >> "$work/g"
    timed p.msh "$gmsh" p.msh p "${reference[@]}" --umnummerieren >> "$work/u"
    timed "p.bef p.str" "$nummer" p.bef p.str neu.str --ohne-grenzen --tabelle tab >> "$work/n"
    timed "p.bef p.str" "$program" --ohne-grenzen p.bef p.str >> "$work/a"
  done
  g=$(median < "$work/g"); u=$(median < "$work/u"); n=$(median < "$work/n"); a=$(median < "$work/a")
  awk -v nodes="$nodes" -v g="$g" -v u="$u" -v n="$n" -v a="$a" 'BEGIN {
    printf "%-9d %-9d %12.2f %12.2f %12.2f %12.2f %8.2f %8.2f\n", nodes, 2 * nodes, g, u, n, a,
      g / a, u / a }'
done
