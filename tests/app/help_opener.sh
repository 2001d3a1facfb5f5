#!/usr/bin/env bash
# ヘルプ ▸ トピックの検索 on a virtual X display under a window manager, with the desktop's opener
# a stand-in on PATH: one that cannot show the manual gets the program's message; one still
# running after the program's wait, as a browser started in its place is, stays running when
# the user quits at once, and ends its work after the program has ended. The program's own
# output says nothing of a process ended at its quit. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
mkdir -p "$work/bin"
export PATH="$work/bin:$PATH"

status=0
run_on_display <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"
source "$VX_APP_TEST_DIR/desktop_program.sh" help_opener
start_desktop_program "$work/design.mv1"
opener="$work/bin/xdg-open"
# The stand-in opener: the shell's lines after the first.
stand_in() {
    printf '#!/bin/sh\n%s\n' "$1" >"$opener"
    chmod +x "$opener"
}

# An opener that nothing on the desktop answers.
stand_in 'exit 3'
before="$(windows)"
menu alt+h h
if ! box="$(wait_window Vexarin "$before" 40)"; then
    shot no-message
    fail "トピックの検索 with an opener that failed said nothing"
else
    shot manual-failed
    echo "help_opener: an opener that failed got the program's message"
    xdotool key Return
    gone "$box" || fail "the message stayed after Return"
fi

# An opener that runs on past the program's wait and past its end (until the session says the
# program has ended, 2 minutes at most), then notes the address it was given.
stand_in "for _ in \$(seq 600); do [ -e '$work/ended' ] && break; sleep 0.2; done
printf '%s\\n' \"\$1\" >'$work/opened'"
before="$(windows)"
menu alt+h h
# The program waits 5 s for the opener, then takes the manual as shown: no message comes.
sleep 7
if box="$(wait_window Vexarin "$before" 4)"; then
    shot message
    fail "an opener still running was taken as a failure"
    xdotool key Return
fi
pgrep -f "$opener" >/dev/null || fail "the opener was not running when the user quit"
quit_started=$SECONDS
menu alt+f x
sleep 2
if program_running "$pid"; then
    xdotool key n
fi
wait "$pid"
echo "help_opener: the program ended $((SECONDS - quit_started)) s after 終了"
if ! pgrep -f "$opener" >/dev/null; then
    fail "the opener did not outlive the program"
elif ! { touch "$work/ended" && wait_file "$work/opened" 30; }; then
    fail "the opener that outlived the program never finished"
else
    case "$(cat "$work/opened")" in
    file:///*.html*) echo "help_opener: the opener finished after the program's end: $(cat "$work/opened")" ;;
    *) fail "the opener was given '$(cat "$work/opened")', not the manual" ;;
    esac
fi
if grep -q "Destroyed while process" "$work/program.log"; then
    fail "the program ended a process at its quit: $(grep "Destroyed while process" "$work/program.log")"
fi
touch "$work/ended"
kill "$wm" 2>/dev/null
exit "$failures"
EOF
if [ "$status" -ne 0 ]; then
    echo "help_opener: $status failure(s)" >&2
    sed -n '1,40p' "$work/program.log" >&2 || true
    exit 1
fi
echo "help_opener: a failed opener got the message, and an opener outlived the program"
