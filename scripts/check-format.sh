#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says: lists each file that
# would change with the number of its lines that would, the totals, and ends with status 1 when
# any would. `--fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" > /dev/null || { echo "check-format: $format fehlt (scripts/install-deps.sh)" >&2; exit 2; }

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${sources[@]}"
  exit 0
fi
files=0
lines=0
for f in "${sources[@]}"; do
  n=$("$format" "$f" | diff -U0 "$f" - | grep -c '^[-+][^-+]' || true)
  if [ "$n" -gt 0 ]; then
    printf '%5d  %s\n' "$n" "$f"
    files=$((files + 1))
    lines=$((lines + n))
  fi
done
echo "check-format: $files von ${#sources[@]} Dateien würden sich ändern ($lines Zeilen entfernt oder eingefügt)"
[ "$files" -eq 0 ]
