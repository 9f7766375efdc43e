#!/usr/bin/env bash
# The PETSc solver (tragwerk --ohne-grenzen --loeser=petsc) against CHOLMOD on the scaling series
# of tragwerk_large_decks (plates of triangles and towers of beams and bars, 10^3 to 10^HIGHEST
# equations), in one table:
#   - the whole run on one process, GAMG and MUMPS, against CHOLMOD's whole run (the issue's goal
#     at 10^5 equations: GAMG within 2x CHOLMOD), medians of RUNS runs, and the peak resident
#     memory of each (/usr/bin/time);
#   - GAMG's iterations of the load case and the relative residual, from the report;
#   - on the largest plate, the solve (setup of the preconditioner plus the load case: the
#     phases "PETSc (Vorkonditionierer)" and "PETSc (Iterationen)" of --zeiten) on 1, 2 and 4
#     processes under mpirun, medians, and
#     the speed-up against one process.
# Every run is in a fresh folder; one load case, displacements and reactions printed.
# OPENBLAS_NUM_THREADS 1 unless set, for CHOLMOD and for PETSc alike.
# Usage   bench/petsc_goals.sh BUILD_DIR [RUNS] [HIGHEST]   (RUNS default 3, HIGHEST 3 to 6, 5)
# Needs   tragwerk built with CHOLMOD and PETSc, bench/tragwerk_large_decks, GNU time, mpirun.
set -euo pipefail

build=$(cd "${1:?usage: petsc_goals.sh BUILD_DIR [RUNS] [HIGHEST]}" && pwd)
runs=${2:-3}
highest=${3:-5}
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
program=$build/tragwerk
for f in "$program" "$build/bench/tragwerk_large_decks" /usr/bin/time; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done
mpi=(mpirun --oversubscribe)
[ "$(id -u)" -eq 0 ] && mpi+=(--allow-run-as-root)

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-petsc-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_large_decks" "$work/decks" 1 "$highest" > /dev/null

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"

# run DECK PREFIX... -- OPTIONS...: one whole run in a fresh folder; prints "seconds kB folder".
run() {
  local deck=$1 dir
  shift
  local prefix=()
  while [ "$1" != -- ]; do prefix+=("$1"); shift; done
  shift
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$work/decks/$deck.bef" "$work/decks/$deck.str" "$dir/"
  (cd "$dir" && /usr/bin/time -f "%e %M" -o time.txt "${prefix[@]}" "$program" --ohne-grenzen \
     --zeiten "$@" "$deck.bef" "$deck.str" > out.txt 2> err.txt) ||
    { echo "$deck $* failed: $(tail -n 3 "$dir/err.txt")" >&2; exit 1; }
  echo "$(cat "$dir/time.txt") $dir"
}

# A phase's seconds from --zeiten in a run's folder.
phase() { awk -v p="$2" 'index($0, p) { print $3 }' "$1/err.txt"; }

mumps=(--petsc-optionen "-ksp_type preonly -pc_type cholesky -pc_factor_mat_solver_type mumps")
echo "PETSc against CHOLMOD: $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'), medians of $runs," \
     "OPENBLAS_NUM_THREADS=$OPENBLAS_NUM_THREADS"
echo
printf '%-10s %8s | %8s %7s | %8s %7s %5s %9s | %8s %7s | %9s\n' deck NGL cholmod MiB \
  gamg MiB its residual mumps MiB gamg/chol
for deck in $(cd "$work/decks" && ls ./*.str | sed 's|^\./||; s|\.str$||' | grep -v viereck | sort -V); do
  ngl=$(awk 'index($0, "LAENGE DER GS-MATRIX") { print $NF; exit }' "$(run "$deck" -- --loeser=cholmod | awk '{print $3}')/LPT1")
  declare -A t m
  for solver in cholmod gamg mumps; do
    times=() mem=()
    for _ in $(seq "$runs"); do
      case $solver in
        cholmod) r=$(run "$deck" -- --loeser=cholmod) ;;
        gamg) r=$(run "$deck" -- --loeser=petsc) ;;
        mumps) r=$(run "$deck" -- --loeser=petsc "${mumps[@]}") ;;
      esac
      read -r s k dir <<< "$r"
      times+=("$s") mem+=("$k")
      [ "$solver" = gamg ] && last=$dir
    done
    t[$solver]=$(printf '%s\n' "${times[@]}" | median)
    m[$solver]=$(printf '%s\n' "${mem[@]}" | median | awk '{printf "%.1f", $1 / 1024}')
  done
  its=$(awk 'index($0, "GELOEST IN") { print $4; exit }' "$last/LPT1")
  res=$(awk 'index($0, "GELOEST IN") { print $NF; exit }' "$last/LPT1")
  printf '%-10s %8s | %8s %7s | %8s %7s %5s %9s | %8s %7s | %8.2fx\n' "$deck" "$ngl" \
    "${t[cholmod]}" "${m[cholmod]}" "${t[gamg]}" "${m[gamg]}" "$its" "$res" "${t[mumps]}" \
    "${m[mumps]}" "$(echo "${t[gamg]} ${t[cholmod]}" | awk '{print $1 / $2}')"
done

plate=platte$highest
echo
echo "Strong scaling of the solve (setup + iterations of --zeiten, s) on $plate, GAMG:"
printf '%-10s %8s %8s %5s\n' processes solve speedup its
for n in 1 2 4; do
  solves=()
  for _ in $(seq "$runs"); do
    read -r _ _ dir <<< "$(run "$plate" "${mpi[@]}" -n "$n" -- --loeser=petsc)"
    solves+=("$(echo "$(phase "$dir" Vorkonditionierer) $(phase "$dir" "PETSc (Iterationen)")" |
      awk '{print $1 + $2}')")
  done
  s=$(printf '%s\n' "${solves[@]}" | median)
  [ "$n" -eq 1 ] && one=$s
  its=$(awk 'index($0, "GELOEST IN") { print $4; exit }' "$dir/LPT1")
  printf '%-10s %8.3f %7.2fx %5s\n' "$n" "$s" "$(echo "$one $s" | awk '{print $1 / $2}')" "$its"
done
