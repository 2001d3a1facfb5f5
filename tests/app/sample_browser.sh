#!/usr/bin/env bash
# The sample designs as a user reaches them on a virtual X display under a window manager:
# ファイル ▸ サンプルを開く shows the サンプル page alone; an album is opened in its tree and a
# design chosen with the pointer and opened by OK. Then 開く shows the document page and the
# サンプル tab, which is clicked with the pointer and left by キャンセル. Screenshots go to the
# folder given as second argument (a temporary one when none is given). Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work/shots}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" sample_browser
start_desktop_program "$work/design.mv1"
click_pause=1
# The sheet's OK and キャンセル at the top of its right-hand column.
sheet_ok() { eval "$(settled_geometry "$1")"; click "$1" $((WIDTH - 60)) 42; }
sheet_cancel() { eval "$(settled_geometry "$1")"; click "$1" $((WIDTH - 60)) 74; }

if sheet="$(open_window サンプルを開く alt+f m)"; then
    sleep 2
    shot samples_opened
    # The first group's second album (チラシ), then its design.
    click "$sheet" 101 91
    sleep 1
    click "$sheet" 290 125
    shot samples_chosen
    title_before="$(xdotool getwindowname "$main")"
    sheet_ok "$sheet"
    gone "$sheet" || fail "サンプルを開く stayed open after OK"
    sleep 2
    shot sample_opened
    echo "sample_browser: a sample chosen in サンプルを開く and opened ($title_before -> $(xdotool getwindowname "$main"))"
else
    fail "サンプルを開く opened no sheet"
fi

if sheet="$(open_window 開く ctrl+o)"; then
    sleep 2
    shot open_first_page
    click "$sheet" 114 20
    visible "$sheet" || fail "a click on the サンプル tab closed the open browser"
    sleep 2
    shot open_sample_tab
    sheet_cancel "$sheet"
    gone "$sheet" || fail "開く stayed open after キャンセル"
    echo "sample_browser: 開く showed its サンプル tab and closed by キャンセル"
else
    fail "開く opened no sheet"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "sample_browser: $status failure(s)" >&2
    exit 1
fi
echo "sample_browser: the samples were reached from ファイル and from 開く's サンプル tab"
