#!/usr/bin/env bash
# The goals that `make bench` measured, as one table: measure, value, goal, and whether it was
# met; then the count, and the goals not met by name.
# Usage: bench/goals_table.sh GOALS.tsv
set -euo pipefail
awk -F'\t' '
    BEGIN { printf "\n%-62s %12s  %-16s %10s  %s\n", "measure", "measured", "", "goal", "" }
    {
        printf "%-62s %12.3g  %-16s %10s  %s\n", $1, $2, $3, "<= " $4, $5
        total++
        if ($5 == "met") met++
        else missed[++nMissed] = $1
    }
    END {
        printf "\n%d of %d goals met\n", met, total
        for (i = 1; i <= nMissed; i++) printf "  not met: %s\n", missed[i]
    }
' "$1"
