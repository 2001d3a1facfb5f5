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
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "sample_browser: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program sample_browser "$work/design.mv1"
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " "; }
# The window of the program with this title that was not there before, waited for a while.
wait_window() {
    local title="$1" before="$2" w
    for _ in $(seq 1 80); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $before " in *" $w "*) continue ;; esac
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
        done
        sleep 0.25
    done
    return 1
}
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
gone() {
    for _ in $(seq 1 12); do
        visible "$1" || return 0
        sleep 0.25
    done
    return 1
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 1; }
shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
menu() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.5
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.4
    done
}
# The sheet's OK and キャンセル at the top of its right-hand column.
sheet_ok() { eval "$(xdotool getwindowgeometry --shell "$1")"; click "$1" $((WIDTH - 60)) 42; }
sheet_cancel() { eval "$(xdotool getwindowgeometry --shell "$1")"; click "$1" $((WIDTH - 60)) 74; }

before="$(windows)"
menu alt+f m
if sheet="$(wait_window サンプルを開く "$before")"; then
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

before="$(windows)"
menu ctrl+o
if sheet="$(wait_window 開く "$before")"; then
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

menu alt+f x
sleep 2
if kill -0 "$pid" 2>/dev/null; then
    xdotool key n
fi
wait "$pid"
kill "$wm" 2>/dev/null
exit "$failures"
EOF2
if [ "$status" -ne 0 ]; then
    echo "sample_browser: $status failure(s)" >&2
    exit 1
fi
echo "sample_browser: the samples were reached from ファイル and from 開く's サンプル tab"
