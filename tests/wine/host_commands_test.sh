#!/usr/bin/env bash
# host_commands_test.sh BUILD WINE_TESSALINE [NATIVE_TESSALINE]: the Winelib host loads the
# Winelib module through Wine's LoadLibrary and runs the file commands; a menu file written by
# one build reads the same in the other, and the preview is drawn by Wine's GDI.
set -euo pipefail
build=$1
wine_tessaline=$2
native_tessaline=${3:-}
run="$(dirname "$0")/../../scripts/wine-run"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$run" "$build" "$wine_tessaline" new "$dir/menu.tsl" >"$dir/new.out" || fail "new"
[ -s "$dir/menu.tsl" ] || fail "new wrote no file"
"$run" "$build" "$wine_tessaline" set "$dir/menu.tsl" m_strTitle=Navigation >/dev/null || fail "set"
"$run" "$build" "$wine_tessaline" dump "$dir/menu.tsl" >"$dir/wine.json" || fail "dump"
grep -q '"m_strTitle": "Navigation"' "$dir/wine.json" || fail "the title did not travel: $(head -c 300 "$dir/wine.json")"

if [ -x "$native_tessaline" ]; then
    "$native_tessaline" dump "$dir/menu.tsl" >"$dir/native.json" || fail "native dump of the Wine build's file"
    cmp -s "$dir/wine.json" "$dir/native.json" || fail "the builds read the file differently: $(diff "$dir/wine.json" "$dir/native.json" | head -20)"
fi

"$run" "$build" "$wine_tessaline" preview "$dir/menu.tsl" "$dir/preview.png" --size 200x300 >/dev/null || fail "preview"
[ "$(head -c 8 "$dir/preview.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "preview is no PNG"

# A damaged file fails in one line and stays as it was.
printf 'not a menu' >"$dir/bad.tsl"
if "$run" "$build" "$wine_tessaline" dump "$dir/bad.tsl" >/dev/null 2>"$dir/bad.err"; then
    fail "a damaged file was accepted"
fi
[ "$(wc -l <"$dir/bad.err")" -eq 1 ] || fail "the error is not one line: $(cat "$dir/bad.err")"
echo "ok"
