# What the scripts that drive the program on a virtual X display share, sourced with the
# program as argument: the program's path, a fresh home in a folder removed at the end, the X
# display instead of the offscreen one, and the sanitizer setting the X keyboard needs.
program="$(realpath "$1")"
# The scripts' shared parts, for the shells they start on the virtual display.
export VX_APP_TEST_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share"
unset QT_QPA_PLATFORM
# The X keyboard library reads strings past their end in a way the strict sanitizer check
# reports; that check stays off for this run of a sanitized build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
# More options for the display server, set by a script before it calls run_on_display (for
# example -fbdir to read the screen as a file).
display_options=()
# Runs the session script that comes on standard input in bash on a fresh virtual X display of
# 1280 x 1024, with the program, the work folder and the arguments given as its arguments.
# The server takes the first free display number itself and says which one once it accepts
# clients, so suites running at once and the user's own X servers never share a display.
# The session has a message bus of its own, as a desktop session has: without one the toolkit,
# looking for the session bus at start-up, has the bus library fork dbus-launch from the
# threaded program, and a sanitized program's child can stick in the allocator before it runs
# dbus-launch, so that the program never shows a window. The user's own bus stays out of it.
run_on_display() {
    if ! command -v dbus-run-session >/dev/null; then
        echo "run_on_display: dbus-run-session is missing (scripts/setup.sh installs it)" >&2
        return 2
    fi
    local ready="$work/.display-ready" server display="" status=0
    rm -f "$ready"
    mkfifo "$ready"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 "${display_options[@]}" \
        3>"$ready" </dev/null >/dev/null 2>"$work/.display-server.log" &
    server=$!
    # The server closes the pipe without a number when it cannot start.
    read -r display <"$ready" || true
    rm -f "$ready"
    if [ -z "$display" ]; then
        echo "run_on_display: the virtual X server did not start:" >&2
        cat "$work/.display-server.log" >&2
        wait "$server" 2>/dev/null || true
        return 2
    fi
    DISPLAY=":$display" dbus-run-session -- bash -s "$program" "$work" "$@" || status=$?
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    return "$status"
}
