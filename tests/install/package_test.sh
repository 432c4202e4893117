#!/usr/bin/env bash
# make package: the .deb names what the programs need, and installs into a clean root and runs:
#   package_test.sh BUILD WORK VERSION
set -uo pipefail
build=$(realpath "$1")
work=$2
version=$3
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/package") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/package/tessaline_"$version"_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { ls "$work/package"; echo "FAIL: no tessaline_${version}_*.deb"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in wine64 xvfb xdotool fonts-liberation fonts-font-awesome libc6 libstdc++6 \
    libfreetype6 libfontconfig1 libpng16-16; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\b" || fail "Depends lacks $needed"
done
# Each package named is one this system has (the ones the tests themselves run with).
for name in $(echo "$depends" | tr ',' '\n' | sed 's/[(|].*//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
        fail "Depends names $name, which is not installed here"
done

# The files land under /usr of an empty root and run from there.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
tessaline=$work/root/usr/bin/tessaline
[ -x "$work/root/usr/lib/tessaline/wine/tessaline.exe.so" ] || fail "no Wine build in the package"
dpkg-deb -c "$deb" >"$work/contents.txt"
grep -q "/usr/share/doc/tessaline/LICENSE" "$work/contents.txt" || fail "no LICENSE in the package"
unset TESSALINE_MODULE TESSALINE_NODE_MODULES TESSALINE_WINE_HOST
cd "$work"
[ "$("$tessaline" --version)" = "tessaline $version" ] || fail "--version"
"$tessaline" new menu.tsl >/dev/null || fail "new"
"$tessaline" publish menu.tsl site >/dev/null 2>&1 || fail "publish"
[ -s site/jquery-1.11.1.min.js ] && [ -s site/fonts/fontawesome-webfont.woff2 ] || fail "host files"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "packaged: $(basename "$deb")"
