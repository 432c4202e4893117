#!/usr/bin/env bash
# tessaline edit --publish end to end, with real X input:  edit_publish_test.sh TESSALINE WORKDIR
# The page is published into the folder as the session starts (a Cancel leaves it as the file
# is) and again after an OK that changed the menu; its path is printed once, the only line on the
# output; the publish options are those of `tessaline publish`, and need --publish.
set -uo pipefail
tessaline=$1
. "$(dirname "$0")/../../support/shell-test.sh" "$2"

"$tessaline" new "$work/menu.tsl" >/dev/null || fail "tessaline new"
cat >"$work/rename.txt" <<'SCRIPT'
double-click-row HOME
wait Add Button
type START
ok
ok
SCRIPT
printf 'cancel\n' >"$work/cancel.txt"

# Cancel: the page as the file holds it, published at the start.
out=$("$tessaline" edit "$work/menu.tsl" --script "$work/cancel.txt" --publish "$work/site" \
    --id nav --folders pdf\|docs 2>"$work/cancel.err") || fail "edit with Cancel: $(cat "$work/cancel.err")"
[ "$out" = "$work/site/index.html" ] || fail "the output is not the page's path alone: $out"
grep -q 'id="wb_nav"' "$work/site/index.html" 2>/dev/null || fail "the page lacks the wrapper of --id nav"
grep -q '>HOME<\|HOME</' "$work/site/index.html" 2>/dev/null || fail "the page published at the start lacks HOME"
[ -f "$work/site/js/collapse.js" ] || [ -n "$(find "$work/site" -name collapse.js)" ] || fail "no collapse.js beside the page"

# OK after a rename: the page is published again with the new text.
"$tessaline" publish "$work/menu.tsl" "$work/expected" --id nav --folders pdf\|docs >/dev/null 2>&1
out=$("$tessaline" edit "$work/menu.tsl" --script "$work/rename.txt" --publish "$work/site" \
    --id=nav --folders pdf\|docs 2>"$work/ok.err") || fail "edit with OK: $(cat "$work/ok.err")"
[ "$out" = "$work/site/index.html" ] || fail "the output is not the page's path alone: $out"
grep -q 'START' "$work/site/index.html" || fail "the page was not published again after the OK"
grep -q '>HOME<\|HOME</' "$work/site/index.html" && fail "the page still shows HOME"
# The page is the one `tessaline publish` makes of the file as saved.
"$tessaline" publish "$work/menu.tsl" "$work/expected" --id nav --folders pdf\|docs >/dev/null 2>&1
cmp -s "$work/site/index.html" "$work/expected/index.html" ||
    fail "the page differs from what publish makes of the saved file: $(diff "$work/site/index.html" "$work/expected/index.html" | head -5)"

# A publish option without --publish, and a bad one: one line, exit 2 (a usage error), before any window.
for args in "--id nav" "--publish $work/site --id 1nav"; do
    # shellcheck disable=SC2086
    out=$("$tessaline" edit "$work/menu.tsl" $args 2>&1)
    [ $? -eq 2 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "edit $args: $out"
done

finish
