# The waits for the program on the virtual display that end by wall time, sourced inside a
# session with the script's name for messages (desktop_program.sh does it for the scripts that
# use it): for its first window, which never outlasts the test's time-out, for a new window to
# come to rest, and for a file it writes; and the program's thread stacks when it has to be
# ended because it stuck.
desktop_test="$1"

# How long a start may take before the program counts as stuck, in seconds of wall time: a
# sanitized program starting on a loaded machine can take most of a minute, and the stacks and
# the message must still come before ctest's time-out ends the script without a word.
first_window_seconds=120

# Whether the program of the pid still runs (one that ended but was not waited for does not).
program_running() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null || true)"
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
# Every thread's stack of the running program of the pid, and of the processes it started
# (a child forked but stuck before it ran its own program shows there), on standard error. The
# debugger reads the sanitized program's symbols slowly on a loaded machine, so the processes
# are looked at side by side, within 2 minutes.
program_stacks() {
    if ! command -v gdb >/dev/null; then
        echo "$desktop_test: no gdb to take the stacks of $1 with" >&2
        return 0
    fi
    local stacks process processes="" debuggers=""
    stacks="$(mktemp -d)"
    for process in "$1" $(pgrep -P "$1" || true); do
        ps -o args= -p "$process" >"$stacks/$process.command" 2>/dev/null || continue
        timeout 120 gdb -batch -nx -iex 'set auto-load off' -p "$process" \
            -ex 'thread apply all bt' </dev/null >"$stacks/$process.stacks" 2>&1 &
        debuggers="$debuggers $!"
        processes="$processes $process"
    done
    # Only the debuggers: the program itself is waited for by whoever started it.
    wait $debuggers
    for process in $processes; do
        echo "$desktop_test: the threads of $process ($(cat "$stacks/$process.command")):" >&2
        grep -v '^\[New LWP\|^\[Thread debugging\|^Using host libthread_db' \
            "$stacks/$process.stacks" >&2 || true
    done
    rm -rf "$stacks"
}
# Ends the program of the pid that stuck, saying why, with its stacks taken first. The
# processes it started go with it: a child stuck before it ran its own program would stay.
end_stuck_program() {
    echo "$desktop_test: $2; ending it" >&2
    program_stacks "$1"
    local children
    children="$(pgrep -P "$1" || true)"
    kill -9 "$1" $children 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# How long a new window may take to be framed and come to rest, in seconds of wall time.
settle_seconds=20

# Whether the window has the frame it is going to get: it hangs under the window manager's
# frame, or no frame comes for it (no window manager manages the screen, or the window passes
# it by, as a pop-up does). False when the window is gone.
framed() {
    local info
    info="$(xwininfo -children -stats -id "$1" 2>/dev/null)" || return 1
    xdotool get_num_desktops >/dev/null 2>&1 || return 0
    grep -q "Override Redirect State: yes" <<<"$info" && return 0
    ! grep -q "Parent window id: .*(the root window)" <<<"$info"
}
# The window's place and size as xdotool's shell assignments (X, Y, WIDTH, HEIGHT), read once
# the window is framed and two readings a quarter second apart agree. A window shows before the
# window manager has put it under its frame, which moves it below the frame's title bar, and a
# window the program places may move once more: a point taken from an earlier place is off by a
# title bar, and on a loaded machine the click lands on another field. A window still moving
# after settle_seconds, or gone, is told on standard error and the answer is false; its place
# is then no place at all: the assignments unset the four, so that a caller that evaluates them
# keeps no earlier window's place (its session's set -u ends at their first use).
settled_geometry() {
    local deadline=$((SECONDS + settle_seconds)) last="" now
    while :; do
        if ! now="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"; then
            echo "$desktop_test: window $1 is gone" >&2
            break
        fi
        if framed "$1"; then
            [ "$now" = "$last" ] && { echo "$now"; return 0; }
            last="$now"
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "$desktop_test: window $1 did not come to rest within $settle_seconds s" >&2
            break
        fi
        sleep 0.25
    done
    echo "unset X Y WIDTH HEIGHT"
    return 1
}
# Prints the first visible window of the program of the pid, with exactly the title when one
# is given, once it is there and at rest; what names it in the message when none comes. A
# program that ended, or that showed nothing within first_window_seconds, is reported (the
# stuck one with its stacks, then ended) and the answer is false.
first_window() {
    local pid="$1" what="$2" title="${3:-}" deadline=$((SECONDS + first_window_seconds)) w
    while [ "$SECONDS" -lt "$deadline" ]; do
        if [ -n "$title" ]; then
            w="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null |
                head -n 1 || true)"
        else
            w="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)"
        fi
        [ -n "$w" ] && settled_geometry "$w" >/dev/null && { echo "$w"; return 0; }
        if ! program_running "$pid"; then
            echo "$desktop_test: the program ended before it showed $what" >&2
            return 1
        fi
        sleep 0.5
    done
    end_stuck_program "$pid" "no $what after $first_window_seconds s"
    return 1
}
# Waits until the file the program writes is there with something in it, for at most the
# seconds of wall time given (60 when none): a dialog that closed has handed the work over, not
# finished it. The program writes beside the file and renames, so the file comes whole. False
# when it did not come.
wait_file() {
    local deadline=$((SECONDS + ${2:-60}))
    until [ -s "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.25
    done
}
