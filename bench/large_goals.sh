#!/usr/bin/env bash
# The four performance goals of the large mode (tragwerk --ohne-grenzen), measured on the
# scaling series of tragwerk_large_decks (plates, plane trusses, towers), in a table with each
# goal beside its figure:
#   1  whole run, one load case, displacements and reactions printed  /  CHOLMOD's own analysis,
#      factorization and solve of the same matrix with the same ordering (tragwerk_deck_cholmod
#      with the program's choice); the goal holds from 10^4 equations on
#   2  each further load case  /  CHOLMOD's solve of one load case; a further load case costs
#      (w(CASES load cases) - w(1)) / (CASES - 1), where w is the work of a run that grows with
#      its load cases: the phases Eingabe (it reads the load records), BELA, VORRUE and Bericht
#      of --zeiten (medians). The assembly and the factorization, the same in both runs, stay
#      out, and so does the start of the process, so that their noise does not swamp the small
#      decks' few milliseconds.
#   3  peak resident memory of the run (/usr/bin/time, maximum RSS)  /  CHOLMOD's factor plus
#      the model (the resident peak of tragwerk_deck_cholmod when the deck is read and K is
#      assembled: the same code as the run's up to there)
#   4  the largest decks of tragwerk_bench_decks within the legacy limits: the large mode's whole
#      run (its solver chosen by size: the band solver)  /  the legacy mode's, interleaved RUNS
#      rounds (tragwerk_measure, fork to wait); beside it, not a goal, the same with CHOLMOD
#      asked for (--loeser=cholmod), which loads CHOLMOD and its BLAS
# Beside them the phases of each run from tragwerk --zeiten (input, assembly, factorization, the
# load cases' right-hand sides and solve, the reports), CHOLMOD's own analysis, factorization
# and solve, and the analysis with CHOLMOD's default ordering trials (what the program took
# before it chose the ordering itself) with the flops of either factor, so that a factor that
# grows shows. Decks of 10^3 to 10^5 equations are run 3 times (medians), 10^6 and the plate of
# 10^7 (HIGHEST 7: some 16 GB of memory, minutes; goal 2 left out for it) once. The tower of
# 10^6 equations (raum6) is left out: its factor, a 3-D grid's, would take about 26 GB (raum5's
# 1.2 GB times the 10^(4/3) growth of a 3-D factor), more than this machine has.
# Every run is in a fresh folder. OPENBLAS_NUM_THREADS and OMP_THREAD_LIMIT are the same for the
# program and for CHOLMOD called directly: 1 unless they are set (a shared machine's load makes
# threads vary: spinning workers on busy cores take seconds where one thread takes milliseconds).
# Usage   bench/large_goals.sh BUILD_DIR [RUNS] [CASES] [HIGHEST]
#         RUNS of goal 4 default 11, CASES 5, HIGHEST exponent of the series 6 (3 to 7)
# Needs   the targets tragwerk (built with CHOLMOD) and bench/ (tragwerk_large_decks,
#         tragwerk_bench_decks, tragwerk_measure, tragwerk_deck_cholmod), GNU time, Linux.
set -euo pipefail

build=$(cd "${1:?usage: large_goals.sh BUILD_DIR [RUNS] [CASES] [HIGHEST]}" && pwd)
runs=${2:-11}
cases=${3:-5}
highest=${4:-6}
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
export OMP_THREAD_LIMIT=${OMP_THREAD_LIMIT:-1}  # CHOLMOD's own OpenMP threads, likewise
program=$build/tragwerk
direct=$build/bench/sparse/tragwerk_deck_cholmod
measure=$build/bench/tragwerk_measure
for f in "$program" "$direct" "$measure" \
         "$build/bench/tragwerk_large_decks" "$build/bench/tragwerk_bench_decks" /usr/bin/time; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-large-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_large_decks" "$work/one" 1 "$highest" > /dev/null
"$build/bench/tragwerk_large_decks" "$work/many" "$cases" "$((highest < 6 ? highest : 6))" > /dev/null
"$build/bench/tragwerk_bench_decks" "$work/legacy" > "$work/legacy.names"

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
now() { date +%s.%N; }

# A fresh folder holding the deck FOLDER/NAME; prints its path.
fresh() {
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$work/$1/$2.bef" "$work/$1/$2.str" "$dir/"
  echo "$dir"
}

# One whole run of the large mode on FOLDER/NAME; appends to KEY.run "WALL_S PEAK_KIB" and to
# KEY.phases one "PHASE SECONDS" line a phase (phase names without blanks).
large_run() {
  local folder=$1 name=$2 key=$3 dir t0 t1
  dir=$(fresh "$folder" "$name")
  t0=$(now)
  # The plate of 10^7 prints its extremes only (a table of 10^7 values would be 400 MB).
  local select=()
  [[ $name == *7 ]] && select=(--bericht=extremwerte)
  if ! (cd "$dir" && /usr/bin/time -f '%M' -o .peak "$program" --ohne-grenzen --zeiten \
          "${select[@]}" "$name.bef" "$name.str" > .console 2> .err); then
    echo "run of $folder/$name failed:" >&2; cat "$dir/.err" >&2; exit 1
  fi
  t1=$(now)
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}') $(cat "$dir/.peak")" >> "$work/$key.run"
  sed -n 's/^tragwerk: Zeit *\([0-9.]*\) s \(.*\)$/\2|\1/p' "$dir/.err" | tr ' ' '_' | tr '|' ' ' \
    >> "$work/$key.phases"
  # The largest displacement printed, to match CHOLMOD's (the same matrix, the same loads).
  awk '/VERSCHIEBUNGEN/ {on = 1} /KOMPONENTE|AUFLAGER/ {on = 0} on && NF >= 3 {for (i = 2; i <= NF; ++i)
       if ($i ~ /E[-+][0-9][0-9]$/) {v = $i + 0; if (v < 0) v = -v; if (v > m) m = v}}
       END {printf "%.4g\n", m}' "$dir/LPT1" > "$work/$key.umax"
  rm -rf "$dir"
}

# One run of CHOLMOD called directly on the matrix of FOLDER/NAME, with the program's ordering
# or with the arguments given after KEY (versuche analyse: the default trials' analysis alone);
# appends to KEY.direct.
direct_run() {
  local folder=$1 name=$2 key=$3 dir
  shift 3
  dir=$(fresh "$folder" "$name")
  if ! (cd "$dir" && "$direct" "$name.bef" "$name.str" "$@" > .console 2> .err); then
    echo "CHOLMOD on $folder/$name failed:" >&2; cat "$dir/.err" >&2; exit 1
  fi
  grep '^cholmod ' "$dir/.err" | sed 's/^cholmod //' >> "$work/$key.direct"
  rm -rf "$dir"
}

value() { awk -v n="$2" '$1 == n {print $2}' "$work/$1" | median; }
column() { cut -d' ' -f"$2" "$work/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }

echo "Large-mode goals: $(nproc --all) cores, $(uname -m), $(date -u '+%F %H:%M UTC')," \
     "OPENBLAS_NUM_THREADS=$OPENBLAS_NUM_THREADS, OMP_THREAD_LIMIT=$OMP_THREAD_LIMIT, $cases load cases for goal 2, $runs rounds for goal 4"

decks=()
for ((e = 3; e <= highest; ++e)); do
  decks+=("platte$e")
  ((e < 7)) && decks+=("fachwerk$e")
  ((e < 6)) && decks+=("raum$e")
done
for name in "${decks[@]}"; do
  n=3; [[ $name == *6 || $name == *7 ]] && n=1
  for ((k = 0; k < n; ++k)); do
    large_run one "$name" "$name-1"
    direct_run one "$name" "$name"
    direct_run one "$name" "$name-trials" versuche analyse
    [[ $name == *7 ]] || large_run many "$name" "$name-$cases"
  done
done

# Goal 4: the legacy mode and the large mode on the same decks, interleaved.
mapfile -t legacy < "$work/legacy.names"
for ((k = 0; k < runs; ++k)); do
  for deck in "${legacy[@]}"; do
    name=${deck%% *}; name=${name%.bef}
    for mode in legacy large cholmod; do
      dir=$(fresh legacy "$name")
      printf '%s.bef\n%s.str\n' "$name" "$name" > "$dir/.names"
      args=("$program")
      [[ $mode == large ]] && args+=(--ohne-grenzen)
      [[ $mode == cholmod ]] && args+=(--ohne-grenzen --loeser=cholmod)
      if ! "$measure" time "$dir" .names .console "${args[@]}" >> "$work/$name.$mode" 2> "$work/err"; then
        echo "$mode run of $name failed:" >&2; cat "$work/err" "$dir/.console" >&2; exit 1
      fi
      rm -rf "$dir"
    done
  done
done

echo
echo "Whole runs of tragwerk --ohne-grenzen, 1 load case (s; phases from --zeiten), and CHOLMOD"
echo "called directly on the same matrix (s):"
printf '%-8s %8s %7s %6s %7s %7s %7s %7s | %7s %7s %7s %7s | %7s %7s %7s  %s\n' deck NGL whole input \
  assemb factor lcases report "analyse" factor solve1 "sum" "MiB-pk" "MiB-L" "MiB-mdl" "max|u| run/direct"
for name in "${decks[@]}"; do
  get() { value "$name-1.phases" "$1"; }
  ngl=$(grep -o '[0-9]* GLEICHUNGEN' "$work/one/$name.str" | cut -d' ' -f1)
  assembly=$(awk -v a="$(get 'GESAMT_(Elemente_pruefen)')" -v b="$(get 'GESAMT_(Muster)')" \
    -v c="$(get 'GESAMT_(Steifigkeit)')" -v d="$(get 'RAND_(Lager)')" 'BEGIN {print a + b + c + d}')
  lcases=$(awk -v a="$(get 'BELA_(Lastfall)')" -v b="$(get 'VORRUE_(Lastfall)')" 'BEGIN {print a + b}')
  an=$(value "$name.direct" analyse); fa=$(value "$name.direct" factorize)
  s1=$(value "$name.direct" solve1)
  printf '%-8s %8s %7.3f %6.3f %7.3f %7.3f %7.3f %7.3f | %7.3f %7.3f %7.4f %7.3f | %7.1f %7.1f %7.1f  %s/%s\n' \
    "$name" "$ngl" "$(column "$name-1.run" 1)" "$(get Eingabe)" "$assembly" \
    "$(get 'CHOLBA_(Zerlegung)')" "$lcases" "$(get 'Bericht_(Lastfall)')" "$an" "$fa" "$s1" \
    "$(awk -v a="$an" -v b="$fa" -v c="$s1" 'BEGIN {print a + b + c}')" \
    "$(awk -v k="$(column "$name-1.run" 2)" 'BEGIN {print k / 1024}')" \
    "$(awk -v b="$(value "$name.direct" L_bytes)" 'BEGIN {print b / 1048576}')" \
    "$(awk -v b="$(value "$name.direct" assembly_peak)" 'BEGIN {print b / 1048576}')" \
    "$(cat "$work/$name-1.umax")" "$(printf '%.4g' "$(value "$name.direct" u_max)")"
done

echo
echo "Orderings (2 AMD, 3 METIS): the program's choice, which CHOLMOD called directly takes too,"
echo "against CHOLMOD's default trials (its analysis alone); analysis in s, flops of the factor:"
printf '%-8s %9s %9s %11s | %9s %9s %11s | %s\n' deck program analyse flops trials analyse flops \
  "flops program/trials"
for name in "${decks[@]}"; do
  fp=$(value "$name.direct" flops); ft=$(value "$name-trials.direct" flops)
  printf '%-8s %9s %9.3f %11.4g | %9s %9.3f %11.4g | %.4f\n' "$name" \
    "$(value "$name.direct" ordering)" "$(value "$name.direct" analyse)" "$fp" \
    "$(value "$name-trials.direct" ordering)" "$(value "$name-trials.direct" analyse)" "$ft" \
    "$(ratio "$fp" "$ft")"
done

row() {
  local what=$1 figure=$2 bound=$3
  awk -v w="$what" -v f="$figure" -v b="$bound" 'BEGIN {
    printf "%-72s %6.2f x  <= %-4s %s\n", w, f, b, (f <= b) ? "met" : "NOT MET" }'
}
echo
printf '%-72s %8s %7s\n' "goal" "measured" "goal"
echo "1  whole run, 1 load case / CHOLMOD's analysis + factorization + solve"
for name in "${decks[@]}"; do
  whole=$(column "$name-1.run" 1)
  own=$(awk -v a="$(value "$name.direct" analyse)" -v b="$(value "$name.direct" factorize)" \
        -v c="$(value "$name.direct" solve1)" 'BEGIN {print a + b + c}')
  label="   $name: $(printf '%.3f' "$whole") s / $(printf '%.3f' "$own") s"
  if [[ $name == *3 ]]; then
    printf '%-72s %6.2f x  (below 10^4 equations: not a goal)\n' "$label" "$(ratio "$whole" "$own")"
  else
    row "$label" "$(ratio "$whole" "$own")" 1.1
  fi
done
echo "2  each further load case ($cases load cases against 1) / CHOLMOD's solve of one load case"
# The phases of KEY.phases that grow with the load cases, their medians summed.
load_work() {
  local sum=0 phase
  for phase in Eingabe 'BELA_(Lastfall)' 'VORRUE_(Lastfall)' 'Bericht_(Lastfall)'; do
    sum=$(awk -v s="$sum" -v v="$(value "$1.phases" "$phase")" 'BEGIN {print s + v}')
  done
  echo "$sum"
}
for name in "${decks[@]}"; do
  [[ $name == *7 ]] && continue  # one load case only
  further=$(awk -v a="$(load_work "$name-$cases")" -v b="$(load_work "$name-1")" \
            -v k="$cases" 'BEGIN {print (a - b) / (k - 1)}')
  s1=$(value "$name.direct" solve1)
  row "   $name: $(awk -v a="$further" -v b="$s1" 'BEGIN {printf "%.3f ms / %.3f ms", a * 1000, b * 1000}')" \
      "$(ratio "$further" "$s1")" 1.2
done
echo "3  peak resident memory / (CHOLMOD's factor + the model with K)"
for name in "${decks[@]}"; do
  peak=$(awk -v k="$(column "$name-1.run" 2)" 'BEGIN {print k * 1024}')
  base=$(awk -v a="$(value "$name.direct" L_bytes)" -v b="$(value "$name.direct" assembly_peak)" \
         'BEGIN {print a + b}')
  row "   $name: $(awk -v a="$peak" 'BEGIN {printf "%.1f", a / 1048576}') MiB / $(awk -v a="$base" 'BEGIN {printf "%.1f", a / 1048576}') MiB" \
      "$(ratio "$peak" "$base")" 1.3
done
echo "4  within the legacy limits: large mode's whole run / legacy mode's (ms, medians of $runs)"
for deck in "${legacy[@]}"; do
  name=${deck%% *}; name=${name%.bef}
  a=$(median < "$work/$name.large"); b=$(median < "$work/$name.legacy")
  c=$(median < "$work/$name.cholmod")
  row "   $name: $a ms / $b ms" "$(ratio "$a" "$b")" 2
  printf '     %-67s %6.2f x  (not a goal)\n' "with --loeser=cholmod: $c ms" "$(ratio "$c" "$b")"
done
echo
echo "BLAS of dgemm_: $(awk '$1 == "blas" {print $2; exit}' "$work/platte3.direct")" \
     "($(readlink -f "$(awk '$1 == "blas" {print $2; exit}' "$work/platte3.direct")"))"
