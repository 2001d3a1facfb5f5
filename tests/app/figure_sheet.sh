#!/usr/bin/env bash
# The figure sheet as a user reaches it, on a virtual X display under a window manager: 図形 ▸
# 図形の設定 with nothing selected, then with a line and a rectangle drawn and selected with the
# pointer, then a double click on the rectangle after its corners were rounded through the
# sheet. Every tab is clicked with the pointer and screenshot; the sheets close by their OK and
# キャンセル buttons. Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "figure_sheet: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program figure_sheet "$work/design.mv1"
new_window() {
    local title="$1" before="$2" w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        case " $before " in *" $w "*) continue ;; esac
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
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
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
drag() {
    xdotool mousemove --window "$main" "$1" "$2" mousedown 1
    sleep 0.3
    xdotool mousemove --window "$main" $((($1 + $3) / 2)) $((($2 + $4) / 2))
    sleep 0.2
    xdotool mousemove --window "$main" "$3" "$4"
    sleep 0.3
    xdotool mouseup 1
    sleep 0.8
}
# Waits for the sheet of the title that the action opens; its id, or nothing.
wait_sheet() {
    local title="$1" before="$2" sheet=""
    for _ in $(seq 1 80); do
        sheet="$(new_window "$title" "$before" || true)"
        [ -n "$sheet" ] && break
        sleep 0.25
    done
    echo "$sheet"
}
# 図形 ▸ 図形の設定: the item above the greyed アーチ at the foot of the menu.
open_settings() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.5
    local before
    before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " ")"
    xdotool key alt+o
    sleep 0.5
    xdotool key Up
    sleep 0.3
    xdotool key Return
    wait_sheet 図形の設定 "$before"
}
# Clicks each tab (name:x) and screenshots the sheet; then the button (OK or キャンセル).
tabs_and_close() {
    local sheet="$1" prefix="$2" button="$3" tab name x
    shift 3
    sleep 0.5
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$sheet" ] || fail "$prefix: has not the focus"
    for tab in "$@"; do
        name="${tab%:*}"; x="${tab#*:}"
        click "$sheet" "$x" 20
        visible "$sheet" || { fail "$prefix: a click on $name closed it"; return; }
        import -window "$sheet" "$shots/$prefix-$name.png" 2>/dev/null || true
    done
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    if [ "$button" = ok ]; then
        click "$sheet" $((WIDTH - 144)) $((HEIGHT - 19))
    else
        click "$sheet" $((WIDTH - 52)) $((HEIGHT - 19))
    fi
    gone "$sheet" || { fail "$prefix: still open after $button"; xdotool key --window "$sheet" Escape; }
}

# Nothing selected: the defaults for new figures, all four pages.
sheet="$(open_settings)"
if [ -z "$sheet" ]; then
    fail "図形の設定 opened no sheet with nothing selected"
else
    tabs_and_close "$sheet" defaults cancel 線:24 塗り色:80 形状:142 影:188
    echo "figure_sheet: the defaults sheet showed its four tabs and closed by キャンセル"
fi

# A line and a rectangle, drawn with the tools and selected together.
click "$main" 50 202
drag 644 524 864 564
click "$main" 46 256
drag 644 614 864 694
click "$main" 50 168
xdotool keydown shift
click "$main" 750 543
xdotool keyup shift
sheet="$(open_settings)"
if [ -z "$sheet" ]; then
    fail "図形の設定 opened no sheet over a line and a rectangle"
else
    # A line among the parts: no fill page.
    tabs_and_close "$sheet" selection ok 線:24 形状:74 影:120
    echo "figure_sheet: the sheet over a line and a rectangle closed by OK"
fi

# A double click on the rectangle: its own sheet with the position page; rounded corners typed
# on the shape page reach the part.
click "$main" 404 774
before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " ")"
xdotool mousemove --window "$main" 750 655 click --repeat 2 --delay 80 1
sheet="$(wait_sheet 四角形 "$before")"
if [ -z "$sheet" ]; then
    fail "a double click on the rectangle opened no sheet captioned 四角形"
else
    sleep 0.5
    click "$sheet" 142 20
    click "$sheet" 213 70
    xdotool key ctrl+a
    xdotool type "3.0"
    click "$sheet" 213 103
    xdotool key ctrl+a
    xdotool type "3.0"
    sleep 0.5
    tabs_and_close "$sheet" rectangle ok 形状:142 線:24 塗り色:80 影:188 位置:234
    import -window "$main" "$shots/rounded.png" 2>/dev/null || true
    echo "figure_sheet: the rectangle's sheet showed its five tabs and closed by OK"
fi

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key alt+f
sleep 0.5
xdotool key x
sleep 2
if kill -0 "$pid" 2>/dev/null; then
    xdotool key n
fi
wait "$pid"
kill "$wm" 2>/dev/null
exit "$failures"
EOF2
if [ "$status" -ne 0 ]; then
    echo "figure_sheet: $status failure(s)" >&2
    exit 1
fi
echo "figure_sheet: every opening of the figure sheet took its clicks and closed by the pointer"
