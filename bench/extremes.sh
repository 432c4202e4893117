#!/usr/bin/env bash
# Loading, drawing and publishing menus whose every integer stands at an end of its range (and
# one with a huge breakpoint font size) must each finish within a second and 200 MB.
# Usage: bench/extremes.sh [BUILD]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tessaline=$build/host/tessaline
limit_seconds=1
limit_kb=$((200 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fields=$("$tessaline" new "$work/probe.tsl" >/dev/null && "$tessaline" dump "$work/probe.tsl" |
         grep -oE '"m_(n|b)[A-Za-z0-9]+": -?[0-9]+' | cut -d'"' -f2 | sort -u | grep -v '^m_bActive$')
status=0
for value in 2147483647 -2147483648 huge; do
    menu=$work/$value.tsl
    "$tessaline" new "$menu" >/dev/null
    if [ "$value" = huge ]; then
        "$tessaline" set --raw "$menu" m_mapBreakpoints.-1=24000 >/dev/null
    else
        args=()
        for f in $fields; do args+=("$f=$value"); done
        "$tessaline" set --raw "$menu" "${args[@]}" "m_mapBreakpoints.-1=$value" >/dev/null
    fi
    for command in dump preview publish; do
        case $command in
        dump) run=("$tessaline" dump "$menu") ;;
        preview) run=("$tessaline" preview "$menu" "$work/p.png" --size 600x400) ;;
        publish) run=("$tessaline" publish "$menu" "$work/site-$value") ;;
        esac
        /usr/bin/time -f "%e %M" -o "$work/time" "${run[@]}" >/dev/null
        read -r seconds kb <"$work/time"
        verdict=ok
        if awk -v s="$seconds" -v l="$limit_seconds" 'BEGIN { exit !(s > l) }' || [ "$kb" -gt "$limit_kb" ]; then
            verdict=TOO-MUCH
            status=1
        fi
        printf '%-12s %-8s %6.2f s %8d KB  %s\n' "$value" "$command" "$seconds" "$kb" "$verdict"
    done
done
exit $status
