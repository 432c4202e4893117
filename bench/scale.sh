#!/usr/bin/env bash
# Whole processes on large menus, each against its floor measured in the same run: the commands
# and their anchors run in turn, pair by pair, and every goal is stated in the median of the
# pair ratios, so that a drift of the machine's speed does not bias it. The floor is a plain
# reader of the record into a tree of strings (bench/scale/plain_record.cpp), with --write the
# same reader writing the record back.
# Usage: bench/scale.sh BUILD [PAIRS]
set -euo pipefail

build=$1
pairs=${2:-15}
tessaline=$build/host/tessaline
maker=$build/bench/make_menu
plain=$build/bench/plain_record
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 10000 100000; do
    "$maker" $n "$work/m$n.tsl"
done
big=$work/m100000.tsl

# Seconds of one run of the command, its output thrown away ($EPOCHREALTIME: no clock process).
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}
# Peak resident memory of one run, in KB.
peak_kb() {
    /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1
    cat "$work/time"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f\n", a / b }'; }

goal() { # measure value unit limit
    local met
    met=$(awk -v r="$2" -v l="$4" 'BEGIN { print (r > 0 && r <= l) ? "met" : "NOT MET" }')
    printf 'goal  %-58s %10.3g %-16s (at most %g) %s\n' "$1" "$2" "$3" "$4" "$met"
    if [[ -n ${TESSALINE_BENCH_GOALS:-} ]]; then
        printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$met" >>"$TESSALINE_BENCH_GOALS"
    fi
}

"$tessaline" publish "$big" "$work/site" >/dev/null 2>&1 # the first publish fills the folder
declare -a css html dump publish urls plain_t
for ((i = 0; i < pairs; i++)); do
    read_t=$(seconds "$plain" "$big")
    plain_t+=("$read_t")
    css+=("$(ratio "$(seconds "$tessaline" show "$big" css)" "$read_t")")
    html+=("$(ratio "$(seconds "$tessaline" show "$big" html)" "$(seconds "$plain" "$big")")")
    dump+=("$(ratio "$(seconds "$tessaline" dump "$big")" "$(seconds "$plain" "$big")")")
    publish+=("$(ratio "$(seconds "$tessaline" publish "$big" "$work/site")" \
        "$(seconds "$plain" "$big" --write "$work/written.tsl")")")
    urls+=("$(ratio "$(seconds "$tessaline" show "$big" urls)" \
        "$(seconds "$tessaline" show "$work/m10000.tsl" urls)")")
done
printf 'plain reader of 100,000 entries: median %.1f ms; %d pairs each\n' \
    "$(awk -v s="$(median "${plain_t[@]}")" 'BEGIN { print s * 1000 }')" "$pairs"
goal "show urls, 100,000 entries against 10,000" "$(median "${urls[@]}")" "x" 11
goal "load of 100,000 entries (show css), whole process" "$(median "${css[@]}")" "x plain reader" 1.5
goal "show html of 100,000 entries, whole process" "$(median "${html[@]}")" "x plain reader" 2
goal "dump of 100,000 entries, whole process" "$(median "${dump[@]}")" "x plain reader" 2
goal "publish of 100,000 entries, whole process" "$(median "${publish[@]}")" "x plain rd+write" 2.5

# Memory: the peak of an edit of one setting against the plain reader's, medians of five each.
declare -a set_kb plain_kb
for ((i = 0; i < 5; i++)); do
    cp "$big" "$work/set.tsl"
    set_kb+=("$(peak_kb "$tessaline" set "$work/set.tsl" m_nMode=1)")
    plain_kb+=("$(peak_kb "$plain" "$big")")
done
printf 'peak memory: set %d KB, plain reader %d KB\n' "$(median "${set_kb[@]}")" \
    "$(median "${plain_kb[@]}")"
goal "peak memory of set on 100,000 entries" \
    "$(ratio "$(median "${set_kb[@]}")" "$(median "${plain_kb[@]}")")" "x plain reader" 1.5
