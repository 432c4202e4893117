#!/usr/bin/env bash
# tessaline edit from the command to the property sheet on the screen, with a warm prefix:
#   edit_startup_bench.sh TESSALINE [RUNS]
# Each run starts `tessaline edit` on a new menu and watches the X server for the sheet's window;
# the sheet is then cancelled by a script that waits for it.
set -euo pipefail
tessaline=$1
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tessaline" new "$work/menu.tsl" >/dev/null
printf 'wait Tessaline\ncancel\n' >"$work/cancel.txt"
"$tessaline" edit "$work/menu.tsl" --script "$work/cancel.txt" # warms the prefix and the caches
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$tessaline" edit "$work/menu.tsl" --script "$work/cancel.txt" &
    pid=$!
    until xdotool search --onlyvisible --name '^Tessaline$' >/dev/null 2>&1; do sleep 0.01; done
    shown=$(date +%s%N)
    wait "$pid"
    echo "run $run: sheet on screen after $(((shown - start) / 1000000)) ms"
done
