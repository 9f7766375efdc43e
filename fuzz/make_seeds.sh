#!/usr/bin/env bash
# Seeds for a fuzz target, from the example and test files and the hand-made seeds in
# fuzz/seeds/<kind>/:
#   run, nummer  the decks: "<command file>\n#STRUKTUR#\n<structure file>"; for run also the
#                bundled decks with a last byte that runs them in the large mode on CHOLMOD
#   gmsh         the Gmsh meshes
#   druck        the reviewed reports LPT1 of the test decks
#   auswertung   exports of bundled decks, their tables (and for some the deck) joined by lines
#                "#DATEI#" (see fuzz_auswertung.cpp)
#   outputs      the export options, a stem and what stands at each output (see
#                fuzz_outputs.cpp): one seed for each kind of thing at each name
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?fuzz target: run, nummer, gmsh, druck, auswertung or outputs}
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
  outputs)
    # Byte 0 the options (7: --csv --vtk --ueberschreiben; 3: without replacing; 15: a check
    # only), the stem "x" (length 1, character 2 of the alphabet), then the kind of each of the
    # 14 names: one seed for each kind at each name; and the stem "ab/x" with its folder.
    bytes() { for b in "$@"; do printf "\\$(printf '%03o' "$b")"; done; }
    for options in 7 3 15; do
      for name in $(seq 0 13); do
        for kind in $(seq 1 8); do
          kinds=()
          for i in $(seq 0 13); do kinds+=("$([ "$i" = "$name" ] && echo "$kind" || echo 0)"); done
          bytes "$options" 1 2 "${kinds[@]}" > "$out/x-$options-$name-$kind"
        done
      done
      bytes "$options" 4 0 1 9 2 1 > "$out/folder-$options"
    done ;;
  *)
    echo "make_seeds.sh: unknown fuzz target \"$target\"" >&2
    exit 2 ;;
esac
