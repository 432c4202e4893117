# What the shell tests of the editor share, sourced after their `set` line:
#   . tests/support/shell-test.sh WORKDIR
# WORKDIR is made anew; fail counts a failed check, and finish ends the test with what they found.
work=$1
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    [ $failures -eq 0 ] && echo "$(basename "$0" .sh): all passed"
    exit $((failures > 0))
}

# A private X server for the test; $xvfb is its process, DISPLAY names it once it is up.
start_private_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(cat "$work/display")"
}
