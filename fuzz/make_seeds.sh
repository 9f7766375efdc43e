#!/usr/bin/env bash
# Seeds for a fuzz target, from the example and test files and the hand-made seeds in
# fuzz/seeds/<kind>/:
#   run, nummer  the decks: "<command file>\n#STRUKTUR#\n<structure file>"; for run also the
#                bundled decks with a last byte that runs them in the large mode on CHOLMOD
#   gmsh         the Gmsh meshes
#   druck        the reviewed reports LPT1 of the test decks
#   auswertung   exports of bundled decks, the five tables joined by lines "#DATEI#"
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?fuzz target: run, nummer, gmsh, druck or auswertung}
out=${2:?folder for the seeds}
mkdir -p "$out"
flat() { echo "${1#"$top"/}" | tr '/' '_'; }
case "$target" in
  run | nummer)
    for bef in "$top"/examples/*.bef "$top"/examples/*/*.bef "$top"/tests/decks/*/*.bef; do
      str="${bef%.bef}.str"
      [ -f "$bef" ] && [ -f "$str" ] || continue
      # A seed of a megabyte would make every input the fuzzer tries that long: small decks only.
      [ "$(stat -c %s "$str")" -le 65536 ] || continue
      { cat "$bef"; printf '\n#STRUKTUR#\n'; cat "$str"; } > "$out/$(flat "$bef")"
    done
    cp "$top"/fuzz/seeds/run/* "$out"/
    # The bundled decks once more in the large mode on CHOLMOD (bits 7 and 6 of the last byte;
    # the hand-made large_* seeds have bit 7 alone: the solver their size picks).
    if [ "$target" = run ]; then
      for bef in "$top"/examples/*.bef; do
        seed="$out/$(flat "$bef")"
        { cat "$seed"; printf '\xc0'; } > "$seed.cholmod"
      done
    fi ;;
  gmsh)
    for msh in "$top"/examples/*/*.msh "$top"/fuzz/seeds/gmsh/*.msh; do
      cp "$msh" "$out/$(flat "$msh")"
    done ;;
  druck)
    for lpt in "$top"/tests/decks/*/LPT1; do cp "$lpt" "$out/$(flat "$lpt")"; done ;;
  auswertung)
    cp "$top"/fuzz/seeds/auswertung/* "$out"/ ;;
  *)
    echo "make_seeds.sh: unknown fuzz target \"$target\"" >&2
    exit 2 ;;
esac
