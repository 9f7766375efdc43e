#!/usr/bin/env bash
# Runs every ```sh block of the README, in order, in a fresh copy of the source tree, and checks
# each block's exit status, so that the README cannot go stale.
#   run_blocks.sh BUILD_DIR [README]
# Every block starts at the top of the copy, as a reader starts at the top of the source tree;
# what one block leaves on disk the next one finds. Each block runs under `bash -e -o pipefail`,
# so every command of it must succeed. The copy's `build` is the given, already built tree (the
# build is CI's own first step, and building again would take minutes); HOME is a fresh folder,
# so "install into ~/.local" installs there, and ~/.local/bin is on PATH as on a Debian login.
#
# A block after the line `<!-- readme-test: skip REASON -->` is not run (building, the test
# suite itself, which would run this again, benchmarks, long fuzzing); its presets must exist
# and the scripts it names must be there.
set -euo pipefail

build=$(cd "${1:?the built tree}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
readme=${2:-$top/README.md}

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/src
mkdir -p "$src" "$work/home" "$work/stubs" "$work/blocks"

# The tracked files as they are now (edits included), else the whole tree without build folders.
if git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} | tar --null -T - -cf -) |
    tar -xf - -C "$src"
else
  (cd "$top" && tar --exclude='./build*' --exclude='./run' -cf - .) | tar -xf - -C "$src"
fi
ln -s "$build" "$src/build"

# No printer here: lp keeps what it is given.
cat > "$work/stubs/lp" <<'STUB'
#!/bin/sh
cat "$@" >> "$HOME/gedruckt"
STUB
chmod +x "$work/stubs/lp"

# The blocks: file NNN holds the block, NNN.line its README line, NNN.skip the reason to skip.
awk -v out="$work/blocks" '
  /^<!-- readme-test: skip/ { skip = $0; sub(/^<!-- readme-test: skip */, "", skip); sub(/ *-->.*$/, "", skip); next }
  /^```sh[[:space:]]*$/ && !inside { inside = 1; n++; name = sprintf("%s/%03d", out, n);
                                     printf "" > name; print NR + 1 > (name ".line");
                                     if (skip != "") print skip > (name ".skip"); skip = ""; next }
  /^```/ && inside { inside = 0; close(name); next }
  inside { print >> name; next }
  NF { skip = "" }  # a marker counts only right before its block
' "$readme"

run=0
skipped=0
for block in "$work"/blocks/[0-9][0-9][0-9]; do
  line=$(cat "$block.line")
  if [ -f "$block.skip" ]; then
    for preset in $(grep -o -- '--preset [A-Za-z0-9_-]*' "$block" | awk '{print $2}'); do
      grep -q "\"name\": \"$preset\"" "$src/CMakePresets.json" ||
        { echo "README, Zeile $line: Preset \"$preset\" gibt es nicht" >&2; exit 1; }
    done
    for file in $(grep -oE '(^|[[:space:]])(scripts|fuzz|bench|tests)/[A-Za-z0-9_./-]+\.sh' "$block"); do
      [ -e "$src/$file" ] || { echo "README, Zeile $line: \"$file\" gibt es nicht" >&2; exit 1; }
    done
    skipped=$((skipped + 1))
    continue
  fi
  if ! (cd "$src" && HOME="$work/home" PATH="$work/home/.local/bin:$work/stubs:$PATH" \
          bash -e -o pipefail "$block" < /dev/null > "$block.log" 2>&1); then
    echo "README, Zeile $line: der Block schlägt fehl:" >&2
    sed 's/^/    /' "$block" >&2
    echo "  Ausgabe:" >&2
    sed 's/^/    /' "$block.log" >&2
    exit 1
  fi
  run=$((run + 1))
done
[ $((run + skipped)) -gt 0 ] || { echo "keinen Block in $readme gefunden" >&2; exit 1; }
echo "README: $run Blöcke gelaufen, $skipped übersprungen"
