#!/usr/bin/env bash
# What make shows: make demo and make test build the Wine build beside the native one, and a
# build's output is our own lines, one per group of steps, with warnings and errors in full.
#   make_output_test.sh SOURCE
set -uo pipefail
source=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for target in all demo test install package; do
    plan=$(make -n -C "$source" "$target" 2>&1)
    echo "$plan" | grep -q -- "--target wine_build" || fail "make $target does not build the Wine build"
done
make -n -C "$source" demo 2>&1 | grep -q "tessaline demo demo" || fail "make demo runs no demo"

transcript='gmake[1]: Entering directory '\''/b'\''
[  1%] Building CXX object platform/CMakeFiles/platform.dir/mfc/src/string.cpp.o
[  2%] Building CXX object platform/CMakeFiles/platform.dir/mfc/src/object.cpp.o
Consolidate compiler generated dependencies of target model
[  3%] Building CXX object model/CMakeFiles/tessaline_model.dir/MenuStyle.cpp.o
/src/model/MenuStyle.cpp:3:5: warning: unused variable ‘x’ [-Wunused-variable]
    3 |     int x;
      |     ^
[  4%] Linking CXX shared library libplatform.so
[  5%] Built target platform
Performing build step for '\''wine_build'\''
-- Configuring done
No install step for '\''wine_build'\''
Completed '\''wine_build'\''
Built target wine_build
gmake[1]: Leaving directory '\''/b'\'''
shown=$(echo "$transcript" | "$source/scripts/build-log" native)
expected='native: compiling platform/
native: compiling model/
/src/model/MenuStyle.cpp:3:5: warning: unused variable ‘x’ [-Wunused-variable]
    3 |     int x;
      |     ^'
[ "$(echo "$shown" | head -n -1)" = "$expected" ] || fail "shown: $shown"
echo "$shown" | tail -1 | grep -q "^native: built (3 files compiled, [0-9]* s)$" ||
    fail "last line: $(echo "$shown" | tail -1)"
failed=$(printf 'x.cpp:1:1: error: boom\ngmake[2]: *** [x.o] Error 1\n' | "$source/scripts/build-log" wine)
[ "$(echo "$failed" | head -2)" = "$(printf 'x.cpp:1:1: error: boom\ngmake[2]: *** [x.o] Error 1')" ] ||
    fail "errors: $failed"
echo "$failed" | tail -1 | grep -q "^wine: failed" || fail "a failed build says: $failed"

tests=$(printf 'Test project /b\n    Start 1: a\n1/2 Test #1: a ...................   Passed    0.01 sec\n2/2 Test #2: b ...................***Failed    0.02 sec\nb said this\n\n50%% tests passed, 1 tests failed out of 2\n\nTotal Test time (real) =   0.03 sec\nThe following tests FAILED:\n\t  2 - b (Failed)\n' |
    "$source/scripts/build-log" tests test)
[ "$(echo "$tests" | head -4)" = "$(printf '2/2 Test #2: b ...................***Failed    0.02 sec\nb said this\nThe following tests FAILED:\n\t  2 - b (Failed)')" ] ||
    fail "tests: $tests"
echo "$tests" | tail -1 | grep -q "^tests: 50% tests passed, 1 tests failed out of 2" || fail "tests: $tests"

[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "make shows our own lines"
