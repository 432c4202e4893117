#!/usr/bin/env bash
# tessaline edit end to end, with real X input (xdotool) on the real windows:
#   edit_command_test.sh TESSALINE WORKDIR MODULEDIR
# Renaming "HOME" and moving "CONTACT US" up, then OK, changes exactly that in the file; the same
# ending with Cancel changes nothing; two colours chosen in the Style page's pickers change just
# those two; Help opens the PDF beside the loaded module; a child added through the Menu item
# dialog lands in the file and its address in the history; children linked to pages and bookmarks
# picked in the Select Page dialog's tree land in the file, and no picture of a dialog is blank;
# a damaged file and a missing display fail in one line.
set -uo pipefail
tessaline=$1
work=$2
moduledir=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The menu without its entries' order and texts must stay as it was; the entries must read so.
compare() { # BEFORE.json AFTER.json EXPECTED-TEXTS
    node -e '
        const [before, after, texts] = process.argv.slice(1);
        const a = JSON.parse(require("fs").readFileSync(before)), b = JSON.parse(require("fs").readFileSync(after));
        const got = b.m_items.map(i => i.m_strText).join("|");
        if (got !== texts) { console.log("entries: " + got); process.exit(1); }
        // Apart from the renamed text and the order, every entry and setting is as before.
        const entries = items => items.map(i => JSON.stringify({...i, m_strText: ""})).sort();
        const x = {...a, m_items: entries(a.m_items)}, y = {...b, m_items: entries(b.m_items)};
        if (JSON.stringify(x) !== JSON.stringify(y)) { console.log("more changed than the entries"); process.exit(1); }
    ' "$1" "$2" "$3"
}

# The menu after must be the menu before with one more child, last under PARENT, of that text
# and address (no target, no icon, not active).
added_child() { # BEFORE.json AFTER.json PARENT TEXT URL
    node -e '
        const fs = require("fs");
        const [before, after] = process.argv.slice(1, 3).map(f => JSON.parse(fs.readFileSync(f)));
        const [parent, text, url] = process.argv.slice(3);
        const child = {m_strText: text, m_strURL: url, m_strTarget: "", m_strIcon: "", m_bActive: 0,
                       m_children: []};
        before.m_items.find(i => i.m_strText === parent).m_children.push(child);
        if (JSON.stringify(before) !== JSON.stringify(after)) {
            console.log(JSON.stringify(after.m_items.find(i => i.m_strText === parent)));
            process.exit(1);
        }
    ' "$@"
}

# The number of colours in a picture (an 8-bit RGB or RGBA PNG): one when it is blank, as the
# picture of a hidden window is.
colours() { # PNG
    node -e '
        const png = require("fs").readFileSync(process.argv[1]);
        let width = 0, height = 0, channels = 3;
        const data = [];
        for (let pos = 8; pos < png.length;) {
            const length = png.readUInt32BE(pos), type = png.toString("latin1", pos + 4, pos + 8);
            const body = png.subarray(pos + 8, pos + 8 + length);
            if (type === "IHDR") {
                [width, height, channels] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9] === 6 ? 4 : 3];
            } else if (type === "IDAT") {
                data.push(body);
            }
            pos += 12 + length;
        }
        const raw = require("zlib").inflateSync(Buffer.concat(data));
        const stride = width * channels, seen = new Set();
        let prev = Buffer.alloc(stride);
        for (let y = 0; y < height; ++y) {
            const filter = raw[y * (stride + 1)];
            const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
            for (let x = 0; x < stride; ++x) {
                const a = x >= channels ? line[x - channels] : 0, b = prev[x];
                const c = x >= channels ? prev[x - channels] : 0;
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                line[x] = (line[x] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
            }
            for (let x = 0; x < stride; x += channels) seen.add(line.readUIntBE(x, 3));
            prev = line;
        }
        console.log(seen.size);
    ' "$1"
}

"$tessaline" new "$work/menu.tsl" >/dev/null || fail "tessaline new"
"$tessaline" dump "$work/menu.tsl" >"$work/before.json"
cp "$work/menu.tsl" "$work/original.tsl"

cat >"$work/rename-and-move.txt" <<'SCRIPT'
# Rename the first entry in its Button dialog.
double-click-row HOME
wait Add Button
type START
ok
# Move the last entry up by one, then confirm the sheet.
click-row CONTACT US
click Move Up
ok
SCRIPT
sed '$ s/^ok$/cancel/' "$work/rename-and-move.txt" >"$work/rename-and-cancel.txt"

start=$(date +%s%3N)
if ! "$tessaline" edit "$work/menu.tsl" --script "$work/rename-and-move.txt" --shots "$work/shots"; then
    fail "edit with OK"
fi
echo "edit with OK took $(($(date +%s%3N) - start)) ms"
"$tessaline" dump "$work/menu.tsl" >"$work/after.json"
compare "$work/before.json" "$work/after.json" "START|ABOUT|SERVICES|PROJECTS|CONTACT US|SOCIAL MEDIA" ||
    fail "OK did not change exactly the two entries"
ls "$work/shots" | grep -q "tessaline-open.png" || fail "no picture of the sheet as it opened"
ls "$work/shots" | grep -q "add-button-close.png" || fail "no picture of the Button dialog as it closed"

cp "$work/original.tsl" "$work/menu.tsl"
"$tessaline" edit "$work/menu.tsl" --script "$work/rename-and-cancel.txt" || fail "edit with Cancel"
cmp -s "$work/original.tsl" "$work/menu.tsl" || fail "Cancel changed the file"

# On the Style page, through the pickers' popups: the main background becomes transparent and
# the text Dark Orange; OK changes exactly those two settings, and the stylesheet shows them as
# `tessaline set` would have made them.
cat >"$work/style.txt" <<'SCRIPT'
click Style
pick-colour Main Menu/Background: transparent
pick-colour Text: Dark Orange
ok
SCRIPT
cp "$work/original.tsl" "$work/menu.tsl"
"$tessaline" edit "$work/menu.tsl" --script "$work/style.txt" --shots "$work/style-shots" ||
    fail "edit on the Style page"
"$tessaline" dump "$work/menu.tsl" >"$work/style.json"
node -e '
    const [before, after] = process.argv.slice(1).map(f => JSON.parse(require("fs").readFileSync(f)));
    const changed = Object.keys({...before, ...after})
        .filter(k => JSON.stringify(before[k]) !== JSON.stringify(after[k]))
        .map(k => k + "=" + JSON.stringify(after[k])).join(" ");
    if (changed !== "m_clrText=\"#FF8C00\" m_clrBackground=\"transparent\"") {
        console.log("changed: " + changed); process.exit(1);
    }
' "$work/before.json" "$work/style.json" || fail "the Style page did not change exactly the two colours"
cp "$work/original.tsl" "$work/expected.tsl"
"$tessaline" set "$work/expected.tsl" m_clrBackground=transparent m_clrText=#FF8C00 >/dev/null
"$tessaline" show "$work/menu.tsl" css >"$work/style.css"
"$tessaline" show "$work/expected.tsl" css >"$work/expected.css"
cmp -s "$work/style.css" "$work/expected.css" || fail "the stylesheet after the Style page differs"
grep -q 'background-color: transparent;' "$work/style.css" &&
    grep -q 'color: #FF8C00;' "$work/style.css" || fail "the stylesheet lacks the two colours"
cp "$work/original.tsl" "$work/menu.tsl"

# Help asks the shell to open Tessaline.pdf beside the module: the prefix opens PDF files with a
# command that writes down what it was given.
record="$work/help-calls.txt"
wine=/usr/lib/wine/wine64
WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg add 'HKCR\.pdf' /ve /d TessalineTest.Pdf /f >/dev/null
WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg add 'HKCR\TessalineTest.Pdf\shell\open\command' /ve \
    /d "C:\\windows\\system32\\cmd.exe /c echo %1> Z:${record//\//\\}" /f >/dev/null
# The user guide may stand there already (make docs); only a stand-in made here goes again.
made_guide=false
[ -e "$moduledir/Tessaline.pdf" ] || { touch "$moduledir/Tessaline.pdf"; made_guide=true; }
printf 'click Help\ncancel\n' >"$work/help.txt"
"$tessaline" edit "$work/menu.tsl" --script "$work/help.txt" || fail "edit with Help"
for _ in $(seq 1 50); do [ -s "$record" ] && break; sleep 0.1; done
grep -q '\\Tessaline\.pdf' "$record" 2>/dev/null || fail "Help did not open Tessaline.pdf: $(cat "$record" 2>&1)"
cmp -s "$work/original.tsl" "$work/menu.tsl" || fail "Help changed the file"
! $made_guide || rm -f "$moduledir/Tessaline.pdf"

# A child added in the Button dialog through the Menu item dialog, with a text and an address:
# exactly that child is new in the file, and its address is in the host's URL history.
history='HKCU\Software\Tessaline\Tessaline Host\URL_History'
WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg delete "$history" /f >/dev/null 2>&1
cat >"$work/add-child.txt" <<'SCRIPT'
double-click-row PROJECTS
wait Add Button
click Add...
wait Add Menu Item
type Press
pick External web address
type https://example.com/press
ok
wait Add Button
ok
ok
SCRIPT
cp "$work/original.tsl" "$work/menu.tsl"
"$tessaline" edit "$work/menu.tsl" --script "$work/add-child.txt" --shots "$work/shots-child" ||
    fail "edit adding a child"
"$tessaline" dump "$work/menu.tsl" >"$work/after-child.json"
added_child "$work/before.json" "$work/after-child.json" PROJECTS Press https://example.com/press ||
    fail "OK did not add exactly the new child"
ls "$work/shots-child" | grep -q "add-menu-item-close.png" || fail "no picture of the Menu item dialog"
WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg query "$history" 2>/dev/null |
    grep -q 'URL_History0 *REG_SZ *https://example.com/press|' || fail "the address is not in the history"

# A child linked to a page of the demo's sample site and one of its bookmarks, through the
# Select Page dialog's tree: the folder opened by a double-click and the page double-clicked in
# one run; in the next the folder opened there before is open again, and a folder inside a
# folder is opened by its buttons and the page taken by a click and OK. The page's address with
# the bookmark is the child's link; the folder opened last is the host's LastExpanded.
settings='HKCU\Software\Tessaline\Tessaline Host\Settings'
WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg delete "$settings" /v LastExpanded /f >/dev/null 2>&1
"$tessaline" demo "$work/demo" >/dev/null || fail "tessaline demo"
"$tessaline" dump "$work/demo/menu.tsl" >"$work/demo-before.json"
last_expanded() {
    WINEPREFIX="$TESSALINE_WINEPREFIX" WINEDEBUG=-all "$wine" reg query "$settings" /v LastExpanded 2>/dev/null |
        sed -n 's/^ *LastExpanded *REG_SZ *//p' | tr -d '\r'
}
cat >"$work/page-double-click.txt" <<'SCRIPT'
double-click-row PROJECTS
wait Add Button
click Add...
wait Add Menu Item
type Team
pick Page in this project
click Select...
wait Select Page
double-click-tree About
double-click-tree about
wait Add Menu Item
pick team
ok
wait Add Button
ok
ok
SCRIPT
cat >"$work/page-select-ok.txt" <<'SCRIPT'
double-click-row PROJECTS
wait Add Button
click Add...
wait Add Menu Item
type Gallery
pick Page in this project
click Select...
wait Select Page
# Shown only while About is open.
click-tree contact
toggle-tree Projects
toggle-tree 2025
click-tree portfolio
ok
wait Add Menu Item
pick gallery
ok
wait Add Button
ok
ok
SCRIPT
"$tessaline" edit "$work/demo/menu.tsl" --site "$work/demo/site.xml" --script "$work/page-double-click.txt" \
    --shots "$work/shots-page" || fail "edit choosing a page by a double-click"
"$tessaline" dump "$work/demo/menu.tsl" >"$work/demo-page.json"
added_child "$work/demo-before.json" "$work/demo-page.json" PROJECTS Team ./about.html#team ||
    fail "the Select Page dialog's double-clicked page did not make the child's link"
ls "$work/shots-page" | grep -q "select-page-open.png" || fail "no picture of the Select Page dialog"
# Every dialog as it came up and as it went, each showing more than a blank.
[ "$(ls "$work/shots-page" | wc -l)" -eq 8 ] || fail "pictures: $(ls "$work/shots-page" | tr '\n' ' ')"
for picture in "$work"/shots-page/*.png; do
    [ "$(colours "$picture")" -gt 2 ] || fail "${picture##*/} is blank"
done
[ "$(last_expanded)" = About ] || fail "LastExpanded is \"$(last_expanded)\", not About"
# A demo again keeps the edited menu: the default one comes back by new --force.
"$tessaline" new "$work/demo/menu.tsl" --force >/dev/null || fail "tessaline new --force"
"$tessaline" edit "$work/demo/menu.tsl" --site "$work/demo/site.xml" --script "$work/page-select-ok.txt" ||
    fail "edit choosing a page by a click and OK"
"$tessaline" dump "$work/demo/menu.tsl" >"$work/demo-ok.json"
added_child "$work/demo-before.json" "$work/demo-ok.json" PROJECTS Gallery ./portfolio.html#gallery ||
    fail "the Select Page dialog's page taken with OK did not make the child's link"
[ "$(last_expanded)" = 2025 ] || fail "LastExpanded is \"$(last_expanded)\", not 2025"

# A damaged file: one line, exit status 1, the file untouched (it fails before Wine starts).
head -c 40 "$work/original.tsl" >"$work/damaged.tsl"
cp "$work/damaged.tsl" "$work/damaged-copy.tsl"
out=$("$tessaline" edit "$work/damaged.tsl" --script "$work/rename-and-move.txt" 2>&1)
[ $? -eq 1 ] || fail "a damaged file did not exit 1"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "a damaged file said more than one line: $out"
cmp -s "$work/damaged.tsl" "$work/damaged-copy.tsl" || fail "the damaged file was changed"
out=$("$tessaline" edit "$work/missing.tsl" 2>&1)
[ $? -eq 1 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "a missing file: $out"
[ ! -e "$work/missing.tsl" ] || fail "a missing file was made"

# No display and no script: says so in one line.
out=$(env -u DISPLAY "$tessaline" edit "$work/menu.tsl" 2>&1)
[ $? -eq 1 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "without a display: $out"

[ $failures -eq 0 ] && echo "edit_command_test: all passed"
exit $((failures > 0))
