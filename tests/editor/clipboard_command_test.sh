#!/usr/bin/env bash
# Copy in one `tessaline edit`, Paste in a second one started some seconds after the first has
# ended (longer than Wine's own server and desktop stay), on the same display, with real X input:
#   clipboard_command_test.sh TESSALINE WORKDIR
# The second file gets the first file's entries, none of them active, and keeps its own settings.
# The launcher keeps the clipboard, and the prefix's server, for a while after the last session
# (ten minutes; here a shortened setting): then both end, and nothing is left to paste.
set -uo pipefail
tessaline=$1
. "$(dirname "$0")/../support/shell-test.sh" "$2"

export TESSALINE_WINEPREFIX="$work/prefix"
# How long the clipboard lasts after the last session: ten minutes unless told, here 20 s.
export TESSALINE_CLIPBOARD_SECONDS=20
# The clipboard keepers of this test's prefix.
keepers() {
    for pid in $(pgrep -x tessaline-clip); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" |
            grep -qxF "TESSALINE_WINEPREFIX=$TESSALINE_WINEPREFIX" && echo "$pid"
    done
}
# The prefix's server.
server() {
    for pid in $(pgrep -x wineserver64); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" |
            grep -qxF "WINEPREFIX=$(realpath -m "$TESSALINE_WINEPREFIX")" && echo "$pid"
    done
}
stop() {
    WINEPREFIX="$TESSALINE_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null
    for pid in $(keepers); do kill "$pid"; done
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    # A prefix takes some 700 MB; the next run makes its own.
    rm -rf "$TESSALINE_WINEPREFIX"
}
trap stop EXIT
start_private_display

# file1 with its first entry renamed, copied; then file2 from the defaults, pasted into.
"$tessaline" new "$work/first.tsl" >/dev/null || fail "tessaline new"
"$tessaline" new "$work/second.tsl" >/dev/null || fail "tessaline new"
"$tessaline" set "$work/second.tsl" m_nMode=2 m_strTitle=Second >/dev/null || fail "tessaline set"
"$tessaline" dump "$work/second.tsl" >"$work/second-before.json"
printf 'double-click-row HOME\nwait Add Button\ntype FIRST\nok\nclick Copy\nok\n' >"$work/copy.txt"
printf 'click Paste\nok\n' >"$work/paste.txt"

"$tessaline" edit "$work/first.tsl" --script "$work/copy.txt" || fail "edit with Copy"
"$tessaline" dump "$work/first.tsl" >"$work/first.json"
sleep 8
"$tessaline" edit "$work/second.tsl" --script "$work/paste.txt" --shots "$work/shots" ||
    fail "edit with Paste"
"$tessaline" dump "$work/second.tsl" >"$work/second.json"
node -e '
    const fs = require("fs");
    const [first, before, after] = process.argv.slice(1).map(f => JSON.parse(fs.readFileSync(f)));
    const inactive = items => items.map(i => ({...i, m_bActive: 0, m_children: inactive(i.m_children)}));
    if (first.m_items[0].m_strText !== "FIRST") { console.log("the first edit did not rename"); process.exit(1); }
    if (JSON.stringify(after.m_items) !== JSON.stringify(inactive(first.m_items))) {
        console.log("pasted: " + after.m_items.map(i => i.m_strText + "/" + i.m_bActive).join("|"));
        process.exit(1);
    }
    if (JSON.stringify({...after, m_items: []}) !== JSON.stringify({...before, m_items: []})) {
        console.log("more changed than the entries"); process.exit(1);
    }
' "$work/first.json" "$work/second-before.json" "$work/second.json" ||
    fail "the second file did not get the first menu"

# The keeper and the server stay for the setting's time after the last session, then end; Paste
# then finds nothing and leaves the file as it was.
ended=$SECONDS
sleep 5
[ -n "$(keepers)" ] || fail "the clipboard keeper ended within 5 s of the last session"
[ -n "$(server)" ] || fail "the prefix's server ended within 5 s of the last session"
until [ -z "$(keepers)$(server)" ] || [ $((SECONDS - ended)) -gt 40 ]; do sleep 1; done
[ -z "$(keepers)" ] || fail "the clipboard keeper still runs $((SECONDS - ended)) s after the last session"
[ -z "$(server)" ] || fail "the prefix's server still runs $((SECONDS - ended)) s after the last session"
"$tessaline" new "$work/third.tsl" >/dev/null
cp "$work/third.tsl" "$work/third-before.tsl"
# Without the setting: the server stays ten minutes after the last session.
env -u TESSALINE_CLIPBOARD_SECONDS "$tessaline" edit "$work/third.tsl" --script "$work/paste.txt" ||
    fail "edit with Paste, later"
cmp -s "$work/third.tsl" "$work/third-before.tsl" ||
    fail "a menu was still on the clipboard after the keeper and the server had ended"
grep -q -- '-p600' "/proc/$(server)/cmdline" 2>/dev/null ||
    fail "the server's persistence is not ten minutes: $(tr '\0' ' ' <"/proc/$(server)/cmdline" 2>&1)"

finish
