#!/usr/bin/env bash
# Quits the program through File > 終了 on a virtual X display, as a user does with the keyboard,
# and checks that it ends with status 0 and keeps its recent-file list. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display <<'EOF' || status=$?
    source "$VX_APP_TEST_DIR/program_watch.sh" menu_quit
    "$1" "$2/design.mv1" &
    pid=$!
    window="$(first_window "$pid" "window of the program started on design.mv1")" || exit 2
    sleep 3
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key alt+f
    sleep 1
    xdotool key x
    wait "$pid"
EOF
if [ "$status" -ne 0 ]; then
    echo "menu_quit: the program ended with status $status" >&2
    exit 1
fi
ini="$work/.config/HALVEK CORPORATION/Vexarin.ini"
if ! grep -A3 "^\[Recent File List\]" "$ini" | grep -q "design.mv1"; then
    echo "menu_quit: the recent-file list was not saved" >&2
    exit 1
fi
echo "menu_quit: quit from the menu with status 0, recent files kept"
