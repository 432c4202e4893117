# Sourced by wine-run and wine-session: the private prefix of a build folder ($1), made once.
# Its programs run in a Wine virtual desktop: there keyboard focus, activation and modal dialogs
# behave as on Windows, which a bare X server without a window manager does not give.
wine=/usr/lib/wine/wine64
export WINEPREFIX="$1/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# Debian's Wine has no Mono or Gecko installers; without this a new prefix asks for them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

make_prefix() {
    exec 9>"$1/prefix.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.tessaline-ready" ]; then
        echo "wine: making a private Wine prefix in $WINEPREFIX (once, about 10 s)" >&2
        "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
        "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
            </dev/null >/dev/null 2>&1 9>&-
        "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f \
            </dev/null >/dev/null 2>&1 9>&-
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.tessaline-ready"
    fi
    # Windows has Arial; this system has its metric twin, which Wine then lists under that name
    # too (a prefix made before this learns it once).
    if [ ! -f "$WINEPREFIX/.tessaline-fonts" ]; then
        # A server that is still ending (a session just stopped) would refuse reg's requests.
        /usr/lib/wine/wineserver -w
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f \
            </dev/null >/dev/null 2>&1 9>&-
        # As above: the server that reg started must be gone before a session starts its own.
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.tessaline-fonts"
    fi
    flock -u 9
}

# Starts Wine's services and the virtual desktop on $DISPLAY unless they run already, with none
# of our files open: they outlive the program, and a test runner waits for every process that
# holds its output.
start_wine() {
    setsid "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    setsid "$wine" explorer.exe /desktop=Default,1280x1024 </dev/null >/dev/null 2>&1 9>&- &
}
