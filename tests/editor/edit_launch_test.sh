#!/usr/bin/env bash
# How `tessaline edit` starts and ends its Wine session, in a prefix and on an X server of its own:
#   edit_launch_test.sh TESSALINE WORKDIR
# A display that is not there, or a private Xvfb that dies, fails in one line naming DISPLAY within
# 5 s and before a prefix is made. A session whose Wine server or display is killed ends with exit
# status 1 and one line, leaving no Wine program behind. Twenty rounds of a kill -9 (of the
# launcher or the editor early in its start, or of the prefix's Wine server during a session),
# each followed at once by an edit that must rename the first entry through the Button dialog with
# real X input. A normal session, scripted or ended by a person's keys, prints nothing of Wine's.
set -uo pipefail
tessaline=$1
. "$(dirname "$0")/../support/shell-test.sh" "$2"
now() { date +%s%3N; }

export TESSALINE_WINEPREFIX="$work/prefix"
export WINEPREFIX="$TESSALINE_WINEPREFIX"
unset WINEDEBUG
stop() {
    /usr/lib/wine/wineserver -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    # A prefix takes some 700 MB; the next run makes its own.
    rm -rf "$WINEPREFIX"
}
trap stop EXIT
start_private_display

# The Wine programs of the prefix (their environment names it), as "PID COMMAND" lines.
wine_programs() {
    for dir in /proc/[0-9]*; do
        { tr '\0' '\n' <"$dir/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; } 2>/dev/null || continue
        case "$(readlink "$dir/exe" 2>/dev/null)" in
        */wine*) echo "${dir#/proc/} $(tr '\0' ' ' <"$dir/cmdline" 2>/dev/null)" ;;
        esac
    done
}
# Waits at most $2 s for the launcher $1 to end: its exit status, or 124 when it had to be killed.
wait_bounded() { # PID SECONDS
    for _ in $(seq 1 $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; return; }
        sleep 0.1
    done
    kill -9 "$1"
    wait "$1" 2>/dev/null
    return 124
}
# Fails unless the command's output ($2) is one line holding the text $3 and its status is 1.
one_line() { # WHAT OUTPUT TEXT STATUS
    [ "$4" -eq 1 ] || fail "$1: exit status $4, not 1"
    [ "$(printf '%s\n' "$2" | wc -l)" -eq 1 ] || fail "$1: not one line: $2"
    printf '%s\n' "$2" | grep -qF -- "$3" || fail "$1: the line does not say $3: $2"
}
first_entry() {
    "$tessaline" dump "$work/menu.tsl" |
        node -e 'console.log(JSON.parse(require("fs").readFileSync(0)).m_items[0].m_strText)'
}
# The script that renames the menu's first entry (whatever it is called) to $1.
rename_script() {
    printf 'double-click-row %s\nwait Add Button\ntype %s\nok\nok\n' "$(first_entry)" "$1" \
        >"$work/rename.txt"
}
# Waits at most $2 s for an X window named $1 on $DISPLAY.
wait_window() {
    local deadline=$((SECONDS + $2))
    until xdotool search --name "$1" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

"$tessaline" new "$work/menu.tsl" >/dev/null || fail "tessaline new"
printf 'ok\n' >"$work/ok.txt"

# Displays that are not there: one line naming DISPLAY, exit status 1, in under 5 s, and no prefix.
for display in ":239" "garbage:xyz" ":234.7" " "; do
    for script in "--script $work/ok.txt" ""; do
        start=$(now)
        # shellcheck disable=SC2086
        out=$(DISPLAY="$display" timeout 60 "$tessaline" edit "$work/menu.tsl" $script 2>&1)
        status=$?
        took=$(($(now) - start))
        one_line "DISPLAY=\"$display\" ${script:+with a script}" "$out" "DISPLAY=\"$display\"" $status
        [ $took -lt 5000 ] || fail "DISPLAY=\"$display\": took $took ms"
    done
done
[ ! -e "$WINEPREFIX" ] || fail "a prefix was made for a display that is not there"

# A private Xvfb that dies: at once, after giving a display; or before giving one.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho 233 >&3\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
start=$(now)
out=$(env -u DISPLAY PATH="$work/bin:$PATH" timeout 60 "$tessaline" edit "$work/menu.tsl" --script "$work/ok.txt" 2>&1)
one_line "a private Xvfb that died" "$out" 'DISPLAY=":233"' $?
[ $(($(now) - start)) -lt 5000 ] || fail "a private Xvfb that died: took $(($(now) - start)) ms"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/Xvfb"
out=$(env -u DISPLAY PATH="$work/bin:$PATH" timeout 60 "$tessaline" edit "$work/menu.tsl" --script "$work/ok.txt" 2>&1)
one_line "a private Xvfb that gave no display" "$out" "Xvfb" $?
[ ! -e "$WINEPREFIX" ] || fail "a prefix was made without a display"

# A normal session, on the display and on a private Xvfb: nothing but our own lines (none here).
rename_script FIRST
"$tessaline" edit "$work/menu.tsl" --script "$work/rename.txt" >"$work/normal.out" 2>&1 ||
    fail "a normal session failed: $(cat "$work/normal.out")"
out=$(grep -v 'making a private Wine prefix' "$work/normal.out")
[ -z "$out" ] || fail "a normal session printed: $out"
[ "$(first_entry)" = FIRST ] || fail "a normal session did not rename"
rename_script SECOND
out=$(env -u DISPLAY "$tessaline" edit "$work/menu.tsl" --script "$work/rename.txt" 2>&1)
[ $? -eq 0 ] || fail "a normal session on a private Xvfb failed: $out"
[ -z "$out" ] || fail "a normal session on a private Xvfb printed: $out"

# A session without a script, ended by a person's keys (Escape closes the sheet, Alt+F4 the host
# window): status 0, nothing printed.
"$tessaline" edit "$work/menu.tsl" >"$work/person.out" 2>&1 &
launcher=$!
wait_window '^Tessaline$' 60 || fail "the sheet did not come up for a person"
# Keys go to the window under the pointer: no window manager here, and the focus stays as it is.
over() { # NAME
    local wid
    wid=$(xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$wid" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
over '^Tessaline$' && xdotool key Escape
for _ in $(seq 1 100); do xdotool search --name '^Tessaline$' >/dev/null 2>&1 || break; sleep 0.1; done
over '^Tessaline - menu.tsl$' && xdotool key alt+F4
for _ in $(seq 1 300); do kill -0 $launcher 2>/dev/null || break; sleep 0.1; done
kill -0 $launcher 2>/dev/null && { fail "the session did not end after Escape and Alt+F4"; kill $launcher; }
wait $launcher
status=$?
[ $status -eq 0 ] || fail "a session ended by a person: status $status"
[ ! -s "$work/person.out" ] || fail "a session ended by a person printed: $(cat "$work/person.out")"

# The display killed during a session: exit 1, one line naming it, no program of the session left.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display2" >/dev/null 2>&1 &
xvfb2=$!
for _ in $(seq 1 100); do [ -s "$work/display2" ] && break; sleep 0.05; done
cp "$work/menu.tsl" "$work/menu-before.tsl"
DISPLAY=":$(cat "$work/display2")" "$tessaline" edit "$work/menu.tsl" >"$work/lost-display.out" 2>&1 &
launcher=$!
DISPLAY=":$(cat "$work/display2")" wait_window '^Tessaline$' 60 || fail "the sheet did not come up"
kill -9 $xvfb2
start=$(now)
wait_bounded $launcher 30
status=$?
one_line "the display killed" "$(cat "$work/lost-display.out")" "lost the display" $status
[ $(($(now) - start)) -lt 10000 ] || fail "the display killed: the launcher took $(($(now) - start)) ms"
cmp -s "$work/menu.tsl" "$work/menu-before.tsl" || fail "the file changed when the display was lost"
wine_programs | grep -v 'wineserver\|services.exe\|winedevice.exe\|plugplay.exe\|svchost.exe\|rpcss.exe' \
    >"$work/left.txt"
[ ! -s "$work/left.txt" ] || fail "programs left after the display was lost: $(cat "$work/left.txt")"

# Twenty kill -9 rounds, each followed at once by a session that must work.
for round in $(seq 1 20); do
    case $((round % 4)) in
    1 | 3)
        # The launcher or the editor, early in its start, on a private Xvfb.
        env -u DISPLAY "$tessaline" edit "$work/menu.tsl" --script "$work/ok.txt" >/dev/null 2>&1 &
        launcher=$!
        sleep "0.$((RANDOM % 10))"
        victim=$launcher
        if [ $((round % 4)) -eq 3 ]; then
            victim=$(pgrep -f "tessaline.exe.so edit $work/menu.tsl" | head -1)
        fi
        what="the launcher or editor early in its start"
        [ -n "$victim" ] && kill -9 "$victim"
        wait $launcher 2>/dev/null
        ;;
    *)
        # The prefix's Wine server during a session on the display: one line, exit 1.
        "$tessaline" edit "$work/menu.tsl" >"$work/lost-server.out" 2>&1 &
        launcher=$!
        wait_window '^Tessaline$' 60 || fail "round $round: the sheet did not come up"
        what="the Wine server during a session"
        kill -9 "$(wine_programs | awk '/wineserver/ {print $1; exit}')"
        start=$(now)
        wait_bounded $launcher 30
        status=$?
        one_line "round $round, $what" "$(cat "$work/lost-server.out")" "lost the Wine server" $status
        [ $(($(now) - start)) -lt 10000 ] || fail "round $round: the launcher took $(($(now) - start)) ms"
        ;;
    esac
    rename_script "ROUND$round"
    start=$(now)
    out=$(timeout 90 "$tessaline" edit "$work/menu.tsl" --script "$work/rename.txt" 2>&1)
    status=$?
    [ $status -eq 0 ] && [ "$(first_entry)" = "ROUND$round" ] ||
        fail "round $round: after $what, the next edit (status $status, $(($(now) - start)) ms): $out"
done
# Nothing but the server and its services stays; and not those once the server is told to end.
wine_programs | grep -v 'wineserver\|services.exe\|winedevice.exe\|plugplay.exe\|svchost.exe\|rpcss.exe' \
    >"$work/left.txt"
[ ! -s "$work/left.txt" ] || fail "programs left after the rounds: $(cat "$work/left.txt")"
/usr/lib/wine/wineserver -k 2>/dev/null
sleep 1
[ -z "$(wine_programs)" ] || fail "programs left after the server ended: $(wine_programs)"

finish
