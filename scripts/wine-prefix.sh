# Sourced by wine-run and wine-session: the private prefix of a build folder ($1), made once by
# wine-prefix, and Wine's services on $DISPLAY. Wine's output goes to logs under $1/logs.
wine=/usr/lib/wine/wine64
wine_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_build="$(realpath -m "$1")"
wine_logs="$wine_build/logs"
export WINEPREFIX="$wine_build/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# Debian's Wine has no Mono or Gecko installers; without this a new prefix asks for them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

make_prefix() {
    "$wine_scripts/wine-prefix" --shared-desktop "$WINEPREFIX" "$wine_logs/wine-prefix.log"
}

# Starts Wine's services and the virtual desktop on $DISPLAY unless they run already, with none
# of our files open but their log: they outlive the program, and a test runner waits for every
# process that holds its output. Fails when the first program does.
start_wine() {
    mkdir -p "$wine_logs"
    local log="$wine_logs/wine-services.log"
    echo "== $(date '+%F %T') DISPLAY=$DISPLAY" >>"$log"
    local status=0 try
    # On a busy machine the first program in a new prefix can fail while Wine finishes setting
    # itself up; one more try, a moment later, is what a person would do.
    for try in 1 2 3; do
        status=0
        setsid "$wine" cmd /c exit </dev/null >>"$log" 2>&1 9>&- || status=$?
        [ $status -ne 0 ] || break
        echo "== the first program ended with status $status (try $try)" >>"$log"
        sleep 2
    done
    setsid "$wine" explorer.exe /desktop=Default,1280x1024 </dev/null >>"$log" 2>&1 9>&- &
    return $status
}
