#!/usr/bin/env bash
# The five performance goals of the legacy path, measured side by side in one run, in a table
# with each goal beside its figure:
#   1  whole run, one load case, every report and file P  /  an empty C++ program with iostreams
#   2  each further load case with reports off  /  reference LAPACK dpbtrs (one right-hand side);
#      each further load case with every report  /  the same with reports off
#      (beside it, not a goal: the floor of that ratio, a load case's report and P written into
#      a new file by a program that does nothing else, added to a load case without reports)
#   3  CHOLBA with its reads and writes of G  /  reference LAPACK dpbtrf
#   4  peak anonymous memory above the empty C++ program (file-backed pages beside it)
#   5  every file and the console of every run the same bytes as those of a reference build
# A further load case costs (t(201 load cases) - t(1)) / 200, from the medians of whole runs of
# the same structure. The runs of all decks and of the empty program are interleaved, RUNS rounds
# of them, each run in a fresh folder, so that a slow spell of the shared machine hits all alike.
# dpbtrs, dpbtrf and CHOLBA come from tragwerk_solver_bench (NGL 500, band width 110, the size of
# the largest decks), run in between. Timings are wall times from fork to wait.
# Usage   bench/legacy_goals.sh BUILD_DIR [RUNS] [REFERENCE_BUILD_DIR]   (RUNS defaults to 11)
#         With a reference build (e.g. one of the commit before a change) goal 5 compares the
#         files of every deck's run with those of its program; without one it is not checked.
# Needs   the targets tragwerk and bench/ (tragwerk_measure, tragwerk_bench_decks,
#         tragwerk_empty_iostream, tragwerk_solver_bench), Linux (/proc, ptrace).
set -euo pipefail

build=$(cd "${1:?usage: legacy_goals.sh BUILD_DIR [RUNS] [REFERENCE_BUILD_DIR]}" && pwd)
runs=${2:-11}
reference=${3:+$(cd "$3" && pwd)}
program=$build/tragwerk
measure=$build/bench/tragwerk_measure
floor=$build/bench/tragwerk_write_floor
empty=$build/bench/tragwerk_empty_iostream
solver_bench=$build/bench/tragwerk_solver_bench
for f in "$program" "$measure" "$empty" "$solver_bench" "$floor" "$build/bench/tragwerk_bench_decks" \
         ${reference:+"$reference/tragwerk"}; do
  [[ -x $f ]] || { echo "missing $f: build the targets tragwerk and bench first" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-goals.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/tragwerk_bench_decks" "$work/decks" --goals > "$work/names"
mapfile -t decks < "$work/names"
kinds=()
for d in "${decks[@]}"; do [[ $d == *201 ]] && kinds+=("${d%201}"); done

# shellcheck source=bench/median.sh
source "$(dirname "${BASH_SOURCE[0]}")/median.sh"

# A fresh folder with the deck VARIANT/NAME (or nothing: the empty program); prints its path.
fresh() {
  local variant=$1 name=$2 dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  if [[ -n $name ]]; then
    cp "$work/decks/$variant/$name.bef" "$work/decks/$variant/$name.str" "$dir/"
    printf '%s.bef\n%s.str\n' "$name" "$name" > "$dir/.names"
  else
    : > "$dir/.names"
  fi
  echo "$dir"
}

# One run of PROGRAM on VARIANT/NAME in MODE (time or memory); appends the figures to the
# sample file KEY. A run that fails, or a deck that does not end normally, ends the benchmark.
sample() {
  local mode=$1 key=$2 variant=$3 name=$4 what=$5 dir
  dir=$(fresh "$variant" "$name")
  if ! "$measure" "$mode" "$dir" .names .console "$what" >> "$work/$key.$mode" 2> "$work/err"; then
    echo "run of ${name:-the empty program} failed:" >&2; cat "$work/err" "$dir/.console" >&2; exit 1
  fi
  if [[ -n $name ]] && ! grep -q 'Execution terminated : 0' "$dir/.console"; then
    echo "run of $variant/$name did not end normally:" >&2; cat "$dir/.console" >&2; exit 1
  fi
  rm -rf "$dir"
}

figure() { cut -d' ' -f"${2:-1}" "$work/$1" | median; }

echo "Legacy-path goals: $(nproc) cores, $(uname -m), $(date -u '+%F %H:%M UTC'), $runs rounds"

# Goal 5 first: the same bytes as the reference build, for every deck of both variants.
identical=0 compared=0 differing=()
if [[ -n $reference ]]; then
  for variant in all quiet; do
    for name in "${decks[@]}"; do
      ours=$(fresh "$variant" "$name")
      theirs=$(fresh "$variant" "$name")
      "$measure" time "$ours" .names .console "$program" > /dev/null
      "$measure" time "$theirs" .names .console "$reference/tragwerk" > /dev/null
      compared=$((compared + 1))
      if diff -r "$ours" "$theirs" > /dev/null; then identical=$((identical + 1)); else
        differing+=("$variant/$name"); fi
      rm -rf "$ours" "$theirs"
    done
  done
fi

# The bytes of the report and P of every deck with every report: written alone (the write
# floor), they are what the kernel takes of a run's reports whatever the program does.
declare -A report_bytes
for kind in "${kinds[@]}"; do
  for cases in 1 201; do
    dir=$(fresh all "$kind$cases")
    "$measure" time "$dir" .names .console "$program" > /dev/null
    bytes=$(stat -c %s "$dir/LPT1")
    [[ -f $dir/P ]] && bytes=$((bytes + $(stat -c %s "$dir/P")))
    report_bytes[$kind$cases]=$bytes
    rm -rf "$dir"
  done
done

# The whole runs, interleaved: the empty program, then every deck and its write floor, RUNS
# rounds.
for ((k = 0; k < runs; ++k)); do
  sample time empty "" "" "$empty"
  for kind in "${kinds[@]}"; do
    for variant in all quiet; do
      for cases in 1 201; do sample time "$variant-$kind$cases" "$variant" "$kind$cases" "$program"; done
    done
    for cases in 1 201; do
      dir=$(fresh "" "")
      "$measure" time "$dir" .names .console "$floor" LPT1 "${report_bytes[$kind$cases]}" \
        >> "$work/floor-$kind$cases.time" || { echo "the write floor failed" >&2; exit 1; }
      rm -rf "$dir"
    done
  done
done
# Peak memory: a traced run is slow and its figures hardly vary; the median of three.
for ((k = 0; k < 3; ++k)); do
  sample memory empty "" "" "$empty"
  for kind in "${kinds[@]}"; do
    for cases in 1 201; do sample memory "all-$kind$cases" all "$kind$cases" "$program"; done
  done
done

"$solver_bench" > "$work/solver.txt" 2>&1 || { cat "$work/solver.txt" >&2; exit 1; }
# The library's folder and file name: lapack/ for the reference one under Debian.
lapack=$(awk '/^LAPACK from/ {n = split($3, p, "/"); print p[n - 1] "/" p[n]}' "$work/solver.txt")
cholba=$(awk '/^CHOLBA / {print $2}' "$work/solver.txt")
dpbtrf=$(awk '/^CHOLBA / {print $5}' "$work/solver.txt")
dpbtrs=$(awk '/^VORRUE / {print $5}' "$work/solver.txt")

# One row: what, the figure and its unit, the goal (<= bound), met or not.
row() {
  local what=$1 figure=$2 unit=$3 bound=$4
  awk -v w="$what" -v f="$figure" -v u="$unit" -v b="$bound" 'BEGIN {
    printf "%-66s %8.2f %-3s <= %-4s %s\n", w, f, u, b, (f <= b) ? "met" : "NOT MET" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }

base=$(figure empty.time)
echo
printf '%-66s %12s %7s\n' "goal" "measured" "goal"
echo "1  whole run, 1 load case, every report / empty C++ program (${base} ms)"
for kind in "${kinds[@]}"; do
  t=$(figure "all-${kind}1.time")
  row "     ${kind}1: $t ms" "$(ratio "$t" "$base")" "x" 3
done
echo "2  each further load case, reports off / dpbtrs ($dpbtrs us); every report / reports off"
for kind in "${kinds[@]}"; do
  q=$(awk -v a="$(figure "quiet-${kind}201.time")" -v b="$(figure "quiet-${kind}1.time")" \
      'BEGIN {print (a - b) / 200 * 1000}')
  a=$(awk -v a="$(figure "all-${kind}201.time")" -v b="$(figure "all-${kind}1.time")" \
      'BEGIN {print (a - b) / 200 * 1000}')
  row "     $kind, reports off: $(printf '%.1f' "$q") us per load case / dpbtrs" \
      "$(ratio "$q" "$dpbtrs")" "x" 1.5
  row "     $kind, every report: $(printf '%.1f' "$a") us per load case / reports off" \
      "$(ratio "$a" "$q")" "x" 2
  f=$(awk -v a="$(figure "floor-${kind}201.time")" -v b="$(figure "floor-${kind}1.time")" \
      'BEGIN {print (a - b) / 200 * 1000}')
  kb=$(( (report_bytes[${kind}201] - report_bytes[${kind}1]) / 200 / 1000 ))
  printf '     %-61s %8.2f x\n' \
    "$kind, floor: $kb KB written alone $(printf '%.1f' "$f") us, (off + it) / off" \
    "$(awk -v q="$q" -v f="$f" 'BEGIN {print (q + f) / q}')"
done
row "3  CHOLBA with G: $cholba us / dpbtrf: $dpbtrf us" "$(ratio "$cholba" "$dpbtrf")" "x" 0.6
empty_anon=$(figure empty.memory 1)
echo "4  peak anonymous memory above the empty C++ program ($empty_anon KiB; file-backed pages beside)"
for kind in "${kinds[@]}"; do
  for cases in 1 201; do
    anon=$(figure "all-$kind$cases.memory" 1)
    file=$(figure "all-$kind$cases.memory" 2)
    row "     $kind$cases: $anon KiB anonymous (file-backed: $file KiB)" \
        "$(awk -v a="$anon" -v b="$empty_anon" 'BEGIN {print (a - b) / 1024}')" "MiB" 1
  done
done
if [[ -n $reference ]]; then
  printf '%-66s %8s %-3s    %-4s %s\n' "5  files and console the same bytes as the reference build" \
    "$identical/$compared" "" "all" "$( ((identical == compared)) && echo met || echo NOT MET)"
  ((${#differing[@]} == 0)) || echo "     differing: ${differing[*]}"
else
  echo "5  files and console the same bytes: not checked (give a reference build)"
fi
echo
echo "LAPACK measured: $lapack (from tragwerk_solver_bench, NGL 500, band width 110)"
