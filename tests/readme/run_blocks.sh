#!/usr/bin/env bash
# Runs every ```sh block of the README and of the pages of docs/, in order, in a fresh copy of the
# source tree, and checks each block's exit status, so that the documentation cannot go stale.
#   run_blocks.sh BUILD_DIR [PAGE...]
# Without pages: README.md, then every page of docs/ in the order the README first links it (a
# page of docs/ the README does not link is an error: no page goes untested or unread).
# Every block starts at the top of the copy, as a reader starts at the top of the source tree;
# what one block leaves on disk the next one finds. Each block runs under `bash -e -o pipefail`,
# so every command of it must succeed. The copy's `build` is the given, already built tree (the
# build is CI's own first step, and building again would take minutes); HOME is a fresh folder,
# so "install into ~/.local" installs there, and ~/.local/bin is on PATH as on a Debian login.
#
# A block after the line `<!-- readme-test: skip REASON -->` is not run (building, the test
# suite itself, which would run this again, benchmarks, long fuzzing); its presets must exist
# and the scripts it names must be there.
# A block after `<!-- readme-test: needs petsc -->` runs only where the build has that solver
# (the sanitizer builds leave it out); elsewhere it is skipped, and the runner says so.
set -euo pipefail

build=$(cd "${1:?the built tree}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
shift
pages=()
if [ $# -gt 0 ]; then
  for page in "$@"; do pages+=("$(realpath --relative-to="$top" "$page")"); done
else
  pages=(README.md)
  while read -r page; do pages+=("$page"); done < <(
    grep -o '](docs/[A-Za-z0-9_-]*\.md' "$top/README.md" | sed 's/^](//' | awk '!seen[$0]++')
  for page in "$top"/docs/*.md; do
    page=docs/${page##*/}
    printf '%s\n' "${pages[@]}" | grep -qx "$page" ||
      { echo "$page: das README verweist nicht auf diese Seite" >&2; exit 1; }
  done
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tragwerk-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/src
mkdir -p "$src" "$work/home" "$work/stubs" "$work/blocks"

# The tracked files as they are now (edits included), else the whole tree without build folders.
# An untracked file that goes away while the tree is copied (a test of another build writing
# beside the sources) is no fault of the pages: it is left out.
if git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
    tar --null --ignore-failed-read --warning=no-failed-read -T - -cf -) |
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

# Every link of a page to a file of the tree must find it (anchors are not checked).
for page in "${pages[@]}"; do
  dir=$(dirname "$page")
  while read -r target; do
    target=${target%%#*}
    [ -z "$target" ] || [ -e "$top/$dir/$target" ] ||
      { echo "$page: der Verweis auf \"$target\" findet keine Datei" >&2; exit 1; }
  done < <(grep -o '](\([^)#:]*\)[^):]*)' "$top/$page" | sed 's/^](//; s/)$//')
done

# Whether the build has the PETSc solver: a build without it refuses the option as a wrong call.
petsc=0
"$build/tragwerk" --ohne-grenzen --loeser=petsc --version > /dev/null 2>&1 && petsc=1

# The blocks: file NNN holds the block, NNN.line its page and line, NNN.skip the reason to skip;
# the numbers run on across the pages, so the blocks keep the pages' order.
count=0
for page in "${pages[@]}"; do
  [ -f "$top/$page" ] || { echo "$page gibt es nicht" >&2; exit 1; }
  awk -v out="$work/blocks" -v page="$page" -v n="$count" -v petsc="$petsc" '
    /^<!-- readme-test: skip/ { skip = $0; sub(/^<!-- readme-test: skip */, "", skip); sub(/ *-->.*$/, "", skip); next }
    /^<!-- readme-test: needs petsc/ { if (!petsc) skip = "needs the PETSc solver, which this build has not"; next }
    /^```sh[[:space:]]*$/ && !inside { inside = 1; n++; name = sprintf("%s/%03d", out, n);
                                       printf "" > name; print page ", Zeile " NR + 1 > (name ".line");
                                       if (skip != "") print skip > (name ".skip"); skip = ""; next }
    /^```/ && inside { inside = 0; close(name); next }
    inside { print >> name; next }
    NF { skip = "" }  # a marker counts only right before its block
  ' "$top/$page"
  count=$(find "$work/blocks" -name '[0-9][0-9][0-9]' | wc -l)
done

run=0
skipped=0
for block in "$work"/blocks/[0-9][0-9][0-9]; do
  [ -e "$block" ] || break
  line=$(cat "$block.line")
  if [ -f "$block.skip" ]; then
    grep -q "^needs the PETSc" "$block.skip" && echo "$line: übersprungen: $(cat "$block.skip")"
    for preset in $(grep -o -- '--preset [A-Za-z0-9_-]*' "$block" | awk '{print $2}'); do
      grep -q "\"name\": \"$preset\"" "$src/CMakePresets.json" ||
        { echo "$line: Preset \"$preset\" gibt es nicht" >&2; exit 1; }
    done
    for file in $(grep -oE '(^|[[:space:]])(scripts|fuzz|bench|tests)/[A-Za-z0-9_./-]+\.sh' "$block"); do
      [ -e "$src/$file" ] || { echo "$line: \"$file\" gibt es nicht" >&2; exit 1; }
    done
    skipped=$((skipped + 1))
    continue
  fi
  if ! (cd "$src" && HOME="$work/home" PATH="$work/home/.local/bin:$work/stubs:$PATH" \
          bash -e -o pipefail "$block" < /dev/null > "$block.log" 2>&1); then
    echo "$line: der Block schlägt fehl:" >&2
    sed 's/^/    /' "$block" >&2
    echo "  Ausgabe:" >&2
    sed 's/^/    /' "$block.log" >&2
    exit 1
  fi
  run=$((run + 1))
done
[ $((run + skipped)) -gt 0 ] || { echo "keinen Block in ${pages[*]} gefunden" >&2; exit 1; }
echo "${pages[*]}: $run Blöcke gelaufen, $skipped übersprungen"
