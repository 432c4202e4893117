#!/usr/bin/env bash
# Publishing the default menu as a whole process, against `show css` of the same menu: the two
# commands run in turn, pair by pair, and the goal is stated in the median of the pair ratios
# (publish time / show time), so that a drift of the machine's speed does not bias it.
# Usage: bench/publish_ratio.sh TESSALINE [PAIRS]
set -euo pipefail

tessaline=$1
pairs=${2:-31}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
menu=$work/menu.tsl
"$tessaline" new "$menu" >/dev/null

# Seconds of one run of the command, its output thrown away ($EPOCHREALTIME: no clock process).
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

"$tessaline" publish "$menu" "$work/site" >/dev/null # the first publish fills the folder
ratios=()
publish_times=()
show_times=()
for ((i = 0; i < pairs; i++)); do
    a=$(seconds "$tessaline" publish "$menu" "$work/site")
    b=$(seconds "$tessaline" show "$menu" css)
    publish_times+=("$a")
    show_times+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }')")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio=$(median "${ratios[@]}")
printf 'publish of the default menu: median %.2f ms; show css: median %.2f ms; %d pairs\n' \
    "$(awk -v s="$(median "${publish_times[@]}")" 'BEGIN { print s * 1000 }')" \
    "$(awk -v s="$(median "${show_times[@]}")" 'BEGIN { print s * 1000 }')" "$pairs"
met=$(awk -v r="$ratio" 'BEGIN { print (r > 0 && r <= 3) ? "met" : "NOT MET" }')
printf 'goal  %-58s %10s %-16s (at most 3) %s\n' "publish of the default menu, whole process" \
    "$ratio" "x show css" "$met"
if [[ -n ${TESSALINE_BENCH_GOALS:-} ]]; then
    printf '%s\t%s\t%s\t%s\t%s\n' "publish of the default menu, whole process" "$ratio" \
        "x show css" 3 "$met" >>"$TESSALINE_BENCH_GOALS"
fi
