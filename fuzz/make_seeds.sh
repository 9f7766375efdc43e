#!/usr/bin/env bash
# Seeds for the fuzz target from the example and test decks: "<command file>\n#STRUKTUR#\n<structure file>".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?folder for the seeds}
mkdir -p "$out"
for bef in "$top"/examples/*.bef "$top"/examples/*/*.bef "$top"/tests/decks/*/*.bef; do
  [ -f "$bef" ] || continue
  str="${bef%.bef}.str"
  [ -f "$str" ] || continue
  name=$(echo "${bef#"$top"/}" | tr '/' '_')
  { cat "$bef"; printf '\n#STRUKTUR#\n'; cat "$str"; } > "$out/$name"
done
