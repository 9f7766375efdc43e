#!/usr/bin/env bash
# The large mode's thread choice against fixed thread counts, on the scaling series of
# tragwerk_large_decks (plates and towers of 10^3 to 10^HIGHEST equations, one load case):
# for each deck the whole run (fork to exit) and its factorization (CHOLBA of --zeiten) with
# --faeden=1, with --faeden=ALL (every processor of the affinity mask) and with the program's
# own choice, medians of RUNS interleaved rounds; the goal is the choice within 10 % of the
# better of the two fixed counts (ratio <= 1.10). With "belastet" a second copy of the same
# rounds runs beside the measured one the whole time, as on a shared machine.
# Usage   bench/thread_goals.sh BUILD_DIR [RUNS] [HIGHEST] [allein|belastet]
#         RUNS default 5, HIGHEST exponent of the series 5 (3 to 6)
# Needs   tragwerk built with CHOLMOD and bench/tragwerk_large_decks; Linux (nproc, taskset).
# The thread variables (OPENBLAS_NUM_THREADS, OMP_NUM_THREADS, OMP_THREAD_LIMIT) are unset.
set -euo pipefail

build=$(cd "${1:?usage: thread_goals.sh BUILD_DIR [RUNS] [HIGHEST] [allein|belastet]}" && pwd)
runs=${2:-5}
highest=${3:-5}
load=${4:-allein}
program=$build/tragwerk
for f in "$program" "$build/bench/tragwerk_large_decks"; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done
unset OPENBLAS_NUM_THREADS GOTO_NUM_THREADS OMP_NUM_THREADS OMP_THREAD_LIMIT
all=$(nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-thread-goals.XXXXXX")
second=""
cleanup() {
  [[ -n $second ]] && kill "$second" 2> /dev/null && wait "$second" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
"$build/bench/tragwerk_large_decks" "$work/decks" 1 "$highest" > /dev/null

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
now() { date +%s.%N; }

# One run of DECK with the options after it, in a fresh folder: "wall CHOLBA" in seconds.
run() {
  local deck=$1 dir t0 t1 cholba
  shift
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$work/decks/$deck.bef" "$work/decks/$deck.str" "$dir/"
  t0=$(now)
  cholba=$(cd "$dir" && "$program" --ohne-grenzen --loeser=cholmod --zeiten "$@" \
             "$deck.bef" "$deck.str" 2>&1 > /dev/null | awk '/CHOLBA/ {print $3}')
  t1=$(now)
  rm -rf "$dir"
  echo "$(echo "$t1 - $t0" | bc -l) $cholba"
}

decks=()
for e in $(seq 3 "$highest"); do decks+=("platte$e" "raum$e"); done

# The second copy: the same rounds, over and over, until the measurement ends.
if [[ $load == belastet ]]; then
  (while true; do for d in "${decks[@]}"; do for o in 1 "$all" 0; do
     if [[ $o == 0 ]]; then run "$d" > /dev/null; else run "$d" "--faeden=$o" > /dev/null; fi
   done; done; done) &
  second=$!
fi

echo "# thread_goals: $(nproc) processors usable, $load, load average $(cut -d" " -f1 /proc/loadavg), medians of $runs, $(date -u +%F)"
printf '%-9s %10s %10s %10s %7s   %9s %9s %9s %7s\n' deck "run 1" "run $all" "run auto" ratio \
  "fact 1" "fact $all" "fact auto" ratio
for d in "${decks[@]}"; do
  : > "$work/one"; : > "$work/all"; : > "$work/auto"
  for _ in $(seq "$runs"); do
    run "$d" --faeden=1 >> "$work/one"
    run "$d" "--faeden=$all" >> "$work/all"
    run "$d" >> "$work/auto"
  done
  w1=$(cut -d' ' -f1 "$work/one" | median); c1=$(cut -d' ' -f2 "$work/one" | median)
  wa=$(cut -d' ' -f1 "$work/all" | median); ca=$(cut -d' ' -f2 "$work/all" | median)
  wd=$(cut -d' ' -f1 "$work/auto" | median); cd=$(cut -d' ' -f2 "$work/auto" | median)
  best_w=$(echo "if ($w1 < $wa) $w1 else $wa" | bc -l)
  best_c=$(echo "if ($c1 < $ca) $c1 else $ca" | bc -l)
  printf '%-9s %10.3f %10.3f %10.3f %7.2f   %9.3f %9.3f %9.3f %7.2f\n' "$d" "$w1" "$wa" "$wd" \
    "$(echo "$wd / $best_w" | bc -l)" "$c1" "$ca" "$cd" "$(echo "$cd / $best_c" | bc -l)"
done
