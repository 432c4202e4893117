#!/usr/bin/env bash
# Help in tessaline edit, with real X input (xdotool) on the real windows:
#   help_command_test.sh TESSALINE WORKDIR MODULEDIR
# Help on either page of the sheet hands the user guide beside the loaded module to xdg-open,
# through the editor's own prefix as it is made (no association of the test's own); a viewer that
# cannot show it is one line on the terminal. The xdg-open here is a stand-in on PATH that writes
# down what it was given.
set -uo pipefail
tessaline=$1
work=$2
moduledir=$(realpath "$3")
rm -rf "$work" && mkdir -p "$work/bin"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

guide="$moduledir/Tessaline.pdf"
if [ ! -s "$guide" ]; then
    echo "FAIL: no $guide (make docs puts the user guide beside the module)"
    exit 1
fi
record="$work/xdg-open-calls.txt"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$*" >>"$record"
[ -z "\${STAND_IN_FAILS:-}" ] || { echo "xdg-open: no method available for opening '\$1'" >&2; exit 3; }
EOF
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# On an X server of its own: the editor starts one for a script when there is no display.
unset DISPLAY

"$tessaline" new "$work/menu.tsl" >/dev/null || fail "tessaline new"
cp "$work/menu.tsl" "$work/original.tsl"

# Waits until the stand-in was called COUNT times.
calls() { [ -f "$record" ] && wc -l <"$record" || echo 0; }
wait_calls() {
    for _ in $(seq 1 100); do
        [ "$(calls)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The cases: the page Help is pressed on, and the script that gets there.
cases=("General|click Help"
       "Style|click Style
click Help")
n=0
for c in "${cases[@]}"; do
    page=${c%%|*}
    printf '%s\ncancel\n' "${c#*|}" >"$work/help-$page.txt"
    "$tessaline" edit "$work/menu.tsl" --script "$work/help-$page.txt" >"$work/out-$page.txt" 2>&1 ||
        fail "edit pressing Help on the $page page: $(tail -1 "$work/out-$page.txt")"
    n=$((n + 1))
    wait_calls $n || fail "Help on the $page page called no xdg-open"
    got=$(sed -n "${n}p" "$record" 2>/dev/null)
    [ "$got" = "file://$guide" ] || fail "Help on the $page page opened \"$got\", not file://$guide"
    cmp -s "$work/original.tsl" "$work/menu.tsl" || fail "Help on the $page page changed the file"
done

# A viewer that cannot show it: one line, ours, naming the guide; none of xdg-open's own.
out=$(STAND_IN_FAILS=1 "$tessaline" edit "$work/menu.tsl" --script "$work/help-General.txt" 2>&1)
ours=$(printf '%s\n' "$out" | grep -c '^tessaline: ')
[ "$ours" -eq 1 ] || fail "a failing viewer said $ours lines of ours: $out"
printf '%s\n' "$out" | grep -q "^tessaline: no viewer opened $guide (xdg-open: no method available" ||
    fail "a failing viewer was not named: $out"
[ "$(printf '%s\n' "$out" | grep -c 'no method available')" -eq 1 ] || fail "xdg-open's own words: $out"

[ $failures -eq 0 ] && echo "help_command_test: all passed"
exit $((failures > 0))
