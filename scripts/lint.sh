#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the C++ files of the program and its tools
# (src/, tools/, fuzz/; the tests and benchmarks are not linted), lists the findings and their
# number by check, and ends with status 1 when there is any.
#   scripts/lint.sh [BUILD_DIR]   (default build; configured with the preset default when it
#                                  has no compile_commands.json yet)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=${RUN_CLANG_TIDY:-run-clang-tidy}
command -v "$tidy" > /dev/null || { echo "lint: $tidy fehlt (scripts/install-deps.sh)" >&2; exit 2; }
if [ ! -f "$build/compile_commands.json" ]; then
  [ "$build" = build ] || { echo "lint: $build/compile_commands.json fehlt" >&2; exit 2; }
  cmake --preset default > /dev/null
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$tidy" -p "$build" -j "$(nproc)" -quiet "$PWD/(src|tools|fuzz)/" > "$log" 2>&1 || true
# A header's finding comes once for every file that includes it: each finding once.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' |
  sed "s|^$PWD/||" | sort -u || true)
if [ -z "$findings" ]; then
  echo "lint: keine Befunde"
  exit 0
fi
echo "$findings"
echo
echo "lint: Befunde nach Prüfung:"
echo "$findings" | grep -oE '\[[a-z0-9.,-]+\]$' | sort | uniq -c | sort -rn
exit 1
