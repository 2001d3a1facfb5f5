#!/usr/bin/env bash
# Printing from the command line on a virtual X display under a window manager: `-p design`,
# with the CUPS PDF queue as the default printer, ends by itself with status 0 without showing
# its main window (only the progress dialog shows while it prints), and the queue prints the
# design's page; so does `-pt design queue` run in the design's folder with the design's bare
# name; `-pt design printer` with a printer that
# does not exist says 印刷ジョブを開始できませんでした。 in a message box, and a design that
# cannot be read says so: each is answered with Return, and the run ends with a non-zero
# status. With VX_SCREENSHOT_DIR set the message boxes are kept there. Needs the queue that
# scripts/test.sh sets up (VX_CUPS_QUEUE, VX_CUPS_OUT). Argument: the program.
set -euo pipefail
if [ -z "${VX_CUPS_QUEUE:-}" ] || [ -z "${VX_CUPS_OUT:-}" ]; then
    echo "shell_print: no CUPS queue (scripts/test.sh sets one up); skipped"
    exit 77
fi
source "$(dirname "$0")/virtual_display_run.sh" "$1"
job="vx-shellprint-$$"
cp "$(dirname "$0")/../fixtures/browser/designs/名刺10面.zn5" "$work/$job.zn5"

status=0
run_on_display "$job" <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"; job="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" shell_print
shots="${VX_SCREENSHOT_DIR:-}"
start_window_manager || exit 2
# Starts the program with the arguments in the background: sets pid.
start() {
    "$program" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
}
# Waits up to 2 minutes for the program to end: sets code to its exit status and showed to the
# title of its main window when that showed meanwhile (a progress dialog may show). A program
# still running then is ended with its stacks.
ended() {
    local w title deadline=$((SECONDS + 120))
    showed=""
    while [ "$SECONDS" -lt "$deadline" ] && program_running "$pid"; do
        for w in $(windows); do
            title="$(xdotool getwindowname "$w" 2>/dev/null)"
            case "$title" in *" - Vexarin") showed="$title" ;; esac
        done
        sleep 0.25
    done
    if program_running "$pid"; then
        fail "the program did not end within 2 minutes"
        end_stuck_program "$pid" "the program still runs"
    fi
    code=0
    wait "$pid" || code=$?
}
# The run's message box: a window titled Vexarin, photographed and answered with Return; then
# the run's end.
answered() {
    local box
    if box="$(wait_window Vexarin "" 240)"; then
        sleep 0.5
        shot "$2"
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key Return
    else
        fail "$1: no message box"
    fi
    ended
}

# Checks that the run (named by the first argument) printed the design's one page into the
# queue since the list of the queue's files was taken, waiting up to a minute for the file.
printed() {
    local pdf="" f pages
    for _ in $(seq 1 240); do
        for f in $(ls "$VX_CUPS_OUT" 2>/dev/null | sort | comm -13 "$work/queue-before" - | grep -F "$job"); do
            pdfinfo "$VX_CUPS_OUT/$f" >/dev/null 2>&1 && pdf="$VX_CUPS_OUT/$f"
        done
        [ -n "$pdf" ] && break
        sleep 0.25
    done
    if [ -z "$pdf" ]; then
        fail "$1 printed nothing into the queue"
        return
    fi
    pages="$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
    [ "$pages" = "1" ] || fail "$1 printed $pages pages, not 1"
    echo "shell_print: $1 printed the design's page through the queue ($pdf)"
    rm -f "$pdf"
}

ls "$VX_CUPS_OUT" 2>/dev/null | sort >"$work/queue-before"
PRINTER="$VX_CUPS_QUEUE" start -p "$work/$job.zn5"
ended
[ "$code" = "0" ] || fail "-p ended with status $code"
[ -z "$showed" ] || fail "-p showed its window ($showed)"
printed -p

# The design named by its bare name, from its own folder.
ls "$VX_CUPS_OUT" 2>/dev/null | sort >"$work/queue-before"
cd "$work"
start -pt "$job.zn5" "$VX_CUPS_QUEUE"
cd - >/dev/null
ended
[ "$code" = "0" ] || fail "-pt with a name relative to the current folder ended with status $code"
[ -z "$showed" ] || fail "-pt with a relative name showed its window ($showed)"
printed "-pt with a relative name"

start -pt "$work/$job.zn5" No-Such-Printer-Here
answered "-pt with a missing printer" message-no-printer
[ "$code" != "0" ] || fail "-pt with a missing printer ended with status 0"
echo "shell_print: -pt with a missing printer told so and ended with status $code"

start -p "$work/nothing-here.zn5"
answered "-p with a missing design" message-no-design
[ "$code" != "0" ] || fail "-p with a missing design ended with status 0"
echo "shell_print: -p with a missing design told so and ended with status $code"

kill "$wm" 2>/dev/null
exit "$failures"
EOF
if [ "$status" -ne 0 ]; then
    echo "shell_print: $status failure(s)" >&2
    sed -n '1,40p' "$work/program.log" >&2 || true
    exit 1
fi
echo "shell_print: the command line printed, and told its failures"
