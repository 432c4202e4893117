#!/usr/bin/env bash
# The user guide that `make docs` made: docs_test.sh BUILD TESSALINE DOCS_SOURCE
# At least eight pages; every picture the guide shows is in it and none is missing from the
# source's list of what it must show (each dialog, the page in each mode, wide and narrow);
# every command and option of --help is named in the guide and in the man page, which man renders
# without a warning, and each exit status the program gives is in the guide's table; the guide
# beside each build's module is this one, and --help names its place.
set -uo pipefail
build=$1
tessaline=$2
source=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pdf="$build/docs/Tessaline.pdf"
man="$build/docs/tessaline.1"
for made in "$pdf" "$man"; do
    [ -s "$made" ] || { echo "FAIL: no $made (make docs makes it)"; exit 1; }
done

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 8 ] || fail "the guide has ${pages:-no} pages"

# What the guide must show, each as a picture of its own.
required=(general-page button-dialog menu-item-web menu-item-page menu-item-email menu-item-file
          select-page style-page colour-popup more-colors page-default-narrow
          session-changed session-write-failed host-window-narrow host-window-wide)
for mode in default slide panel; do
    for width in wide wide-open narrow-open; do
        required+=("page-$mode-$width")
    done
done
shown=$(cat "$source"/*.md | grep -o '(pictures/[a-z0-9-]*\.png)' | sed 's/(pictures\/\(.*\)\.png)/\1/' | sort -u)
for picture in "${required[@]}"; do
    printf '%s\n' "$shown" | grep -qx "$picture" || fail "the guide shows no $picture"
done
# Each picture shown is in the PDF: as many images as pictures, each of the picture's size.
images=$(pdfimages -list "$pdf" | tail -n +3)
[ "$(printf '%s\n' "$images" | grep -c .)" -ge "$(printf '%s\n' "$shown" | grep -c .)" ] ||
    fail "the PDF holds fewer images than the guide shows"
for picture in $shown; do
    png="$build/docs/pictures/$picture.png"
    [ -s "$png" ] || { fail "no picture $png"; continue; }
    size=$(node -e 'const b = require("fs").readFileSync(process.argv[1]);
                    console.log(b.readUInt32BE(16) + " " + b.readUInt32BE(20));' "$png")
    printf '%s\n' "$images" | awk '{print $4, $5}' | grep -qx "$size" ||
        fail "$picture.png ($size) is not in the PDF"
done

# Every command, as "tessaline NAME", in the guide and in the man page.
text=$(pdftotext -layout "$pdf" -)
manpage=$(MANWIDTH=100 man -l "$man" 2>"$build/docs/man-warnings.txt")
[ -s "$build/docs/man-warnings.txt" ] && fail "man warns: $(head -3 "$build/docs/man-warnings.txt")"
commands=$("$tessaline" --help | sed -n 's/^  tessaline \([a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "--help lists no command"
for command in $commands load; do
    printf '%s\n' "$text" | grep -q "tessaline $command\b" || fail "the guide does not name tessaline $command"
    printf '%s\n' "$manpage" | grep -q "tessaline $command\b" || fail "the man page does not name tessaline $command"
done

# Every option that --help shows, and the settings list, in the guide and in the man page.
options=$("$tessaline" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help shows no option"
for phrase in $options "help settings" "make install" "make package"; do
    printf '%s\n' "$text" | grep -qF -- "$phrase" || fail "the guide does not name $phrase"
    printf '%s\n' "$manpage" | grep -qF -- "$phrase" || fail "the man page does not name $phrase"
done
# Each exit status the program gives, done, failed and a wrong command line, is a row of the
# guide's table of them.
statuses=$(sed -n '/^Exit status$/,/^new$/p' <<<"$text" | sed -n 's/^ *\([0-9]\) .*/\1/p')
for run in "--version" "dump $build/docs/no-such-menu.tsl" "no-such-command"; do
    # shellcheck disable=SC2086
    "$tessaline" $run >/dev/null 2>&1
    status=$?
    printf '%s\n' "$statuses" | grep -qx "$status" ||
        fail "tessaline $run exits with $status, which the guide's exit statuses do not list"
done

# Help finds the guide beside each build's module; --help names it.
for module in "$build/Tessaline.uorx" "$build/wine/Tessaline.uorx"; do
    cmp -s "$pdf" "${module%.uorx}.pdf" || fail "${module%.uorx}.pdf is not the guide"
done
"$tessaline" --help | grep -qF "$build/Tessaline.pdf" || fail "--help does not name $build/Tessaline.pdf"
"$tessaline" --help | grep -q "man tessaline" || fail "--help does not name the man page"

[ $failures -eq 0 ] && echo "docs_test: all passed ($pages pages)"
exit $((failures > 0))
