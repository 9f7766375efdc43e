#!/usr/bin/env bash
# The program's manual pages as built: groff formats them without a warning, tragwerk(1) has its
# examples and references beside the options, and tragwerk(5) has every block of the structure
# file and every section of the deck page it is made from.
#   check_man_pages.sh BUILD_DIR
set -euo pipefail
build=${1:?the built tree}
top=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "$*" >&2; exit 1; }

for page in "$build/tragwerk.1" "$build/tragwerk.5"; do
  [ -s "$page" ] || fail "$page fehlt"
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: groff warnt: $warnings"
done

text1=$(groff -k -man -Tutf8 -P-cbou "$build/tragwerk.1" 2> /dev/null)
for heading in EXAMPLES "SEE ALSO" FILES; do
  grep -q "^$heading" <<< "$text1" || fail "tragwerk.1: der Abschnitt $heading fehlt"
done
grep -q -- "--ohne-grenzen" <<< "$text1" || fail "tragwerk.1: die Optionen fehlen"

text5=$(groff -k -man -Tutf8 -P-cbou "$build/tragwerk.5" 2> /dev/null)
for block in KOOR ELEM REFE RAND BELA GELE FEDE STLA EIGE VERS; do
  grep -qE "$block +— " <<< "$text5" || fail "tragwerk.5: der Block $block fehlt"
done
while read -r heading; do
  heading=${heading//\`/}
  grep -qiF -- "$heading" <<< "$(tr -s " " <<< "$text5")" || fail "tragwerk.5: der Abschnitt \"$heading\" fehlt"
done < <(sed -n 's/^##* //p' "$top/docs/deck.md" | tail -n +2)
echo "Handbuchseiten tragwerk(1) und tragwerk(5) in Ordnung"
