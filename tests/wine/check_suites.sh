#!/usr/bin/env bash
# check_suites.sh WINE_RUN BUILD PROGRAM.exe.so SUITE...: the suites the program lists
# (--gtest_list_tests; disabled ones left out, their enabled callers run them) are exactly those
# given, which CMake runs one entry each.
set -euo pipefail
run=$1
build=$2
program=$3
shift 3
listed=$("$run" "$build" "$program" --gtest_list_tests | grep -E '^[A-Za-z0-9_/]+\.$' | sed 's/\.$//' |
    grep -v '^DISABLED_' | sort -u)
given=$(printf '%s\n' "$@" | sort -u)
if [ "$listed" != "$given" ]; then
    echo "FAIL: the suites of $(basename "$program") and its CTest entries differ:" >&2
    diff <(echo "$given") <(echo "$listed") | sed 's/^</  entry without a suite:/; s/^>/  suite without an entry:/' |
        grep entry >&2
    exit 1
fi
