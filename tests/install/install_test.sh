#!/usr/bin/env bash
# make install, then the tree moved elsewhere, as a user would find it:
#   install_test.sh BUILD WORK VERSION
# The installed files carry no path of the build or source tree and link only $ORIGIN-relative;
# the moved tree's tessaline tells its version, publishes a page whose host files are the npm
# packages' own, makes the demo, and edits a menu in the Wine build with real X input.
set -uo pipefail
build=$(realpath "$1")
work=$2
version=$3
source=$(realpath "$(dirname "$0")/../..")
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
mkdir -p "$work/elsewhere"
mv "$work/root/usr/local" "$work/elsewhere/tessaline"
tree=$work/elsewhere/tessaline
tessaline=$tree/bin/tessaline
for f in bin/tessaline lib/tessaline/libplatform.so lib/tessaline/Tessaline.uorx \
    lib/tessaline/wine/tessaline.exe.so lib/tessaline/wine/Tessaline.uorx \
    share/tessaline/scripts/wine-prefix share/tessaline/web/jquery/dist/jquery.min.js \
    share/tessaline/web/font-awesome/css/font-awesome.min.css \
    share/tessaline/web/font-awesome/fonts/fontawesome-webfont.woff2 \
    share/tessaline/web/bootstrap/js/collapse.js share/tessaline/web/bootstrap/js/dropdown.js \
    share/doc/tessaline/LICENSE share/doc/tessaline/licenses.md; do
    [ -e "$tree/$f" ] || fail "not installed: $f"
done

# The user guide and the man page, once the docs target has made them.
if [ -e "$build/docs/Tessaline.pdf" ]; then
    for f in lib/tessaline/Tessaline.pdf lib/tessaline/wine/Tessaline.pdf \
        share/doc/tessaline/Tessaline.pdf; do
        cmp -s "$build/docs/Tessaline.pdf" "$tree/$f" || fail "user guide: $f"
    done
fi
if [ -e "$build/docs/tessaline.1" ]; then
    cmp -s "$build/docs/tessaline.1" "$tree/share/man/man1/tessaline.1" || fail "man page"
fi

# What a program reads at run time (its read-only data and dynamic section) names no folder of
# the build; the search path of its libraries is its own folder's.
for elf in "$tree"/bin/tessaline "$tree"/lib/tessaline/*.so "$tree"/lib/tessaline/*.uorx \
    "$tree"/lib/tessaline/wine/*.so "$tree"/lib/tessaline/wine/*.uorx; do
    for section in .rodata .dynstr; do
        objcopy -O binary --only-section=$section "$elf" "$work/section" 2>/dev/null || continue
        for path in "$build" "$source"; do
            grep -qaF "$path" "$work/section" && fail "$elf: $section names $path"
        done
    done
    runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p; s/.*(RPATH).*\[\(.*\)\]/\1/p')
    case "$runpath" in "" | '$ORIGIN'*) ;; *) fail "$elf: library path $runpath" ;; esac
done
ldd "$tessaline" | grep -q "libplatform.so => $tree/" || fail "libplatform.so not from the tree"

# Nothing of the build is asked for by name.
unset TESSALINE_MODULE TESSALINE_NODE_MODULES TESSALINE_WINE_HOST DISPLAY
cd "$work"
[ "$("$tessaline" --version)" = "tessaline $version" ] || fail "--version: $("$tessaline" --version)"
"$tessaline" new menu.tsl >/dev/null || fail "new"
"$tessaline" set menu.tsl m_nMode=panel m_strTitle=Moved >/dev/null || fail "set"
"$tessaline" publish menu.tsl site >/dev/null 2>&1 || fail "publish"
grep -q "Moved" site/index.html || fail "the page is not the menu's"
cmp -s site/jquery-1.11.1.min.js "$source/node_modules/jquery/dist/jquery.min.js" ||
    fail "site/jquery-1.11.1.min.js"
# The icons are cut from the installed Font Awesome as the build tree cuts them from its own.
"$build/host/tessaline" publish menu.tsl built-site >/dev/null 2>&1 || fail "publish in the build"
for f in css/font-awesome.min.css fonts/fontawesome-webfont.woff2; do
    cmp -s "site/$f" "built-site/$f" || fail "site/$f"
done
cmp -s site/collapse.js "$source/node_modules/bootstrap/js/collapse.js" || fail "site/collapse.js"
"$tessaline" demo demo >/dev/null 2>&1 || fail "demo"
[ -s demo/preview-wide.png ] && [ -s demo/menu.tsl ] || fail "the demo is incomplete"
"$tessaline" help settings | grep -q "^m_nMode$" || fail "help settings"

# An edit through the moved tree's Wine build, in a prefix and on an X server of its own.
cat >rename.txt <<'SCRIPT'
double-click-row HOME
wait Add Button
type START
ok
ok
SCRIPT
TESSALINE_WINEPREFIX="$work/prefix" "$tessaline" edit menu.tsl --script rename.txt \
    >edit.log 2>&1 || { cat edit.log; fail "edit"; }
"$tessaline" dump menu.tsl | grep -q '"m_strText": "START"' || fail "the edit did not reach the file"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "installed, moved, published and edited"
