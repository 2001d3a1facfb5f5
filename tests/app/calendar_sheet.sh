#!/usr/bin/env bash
# The calendar sheet as a user reaches it on a virtual X display under a window manager:
# 挿入 ▸ カレンダー opens it on four pages, each clicked with the pointer, and OK puts a
# calendar into the design; a double click on that calendar opens the sheet again with its
# position page, which キャンセル closes. Arguments: the program, and optionally a folder that
# keeps the screenshots.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "$shots" <<'EOF_X' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" calendar_sheet
start_desktop_program "$work/design.mv1"
click_pause=0.8

# 挿入 ▸ カレンダー.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
before="$(windows)"
xdotool key alt+i
sleep 0.4
for _ in $(seq 1 10); do xdotool key Down; sleep 0.1; done
xdotool key Return
sheet="$(wait_window カレンダー "$before" || true)"
if [ -z "$sheet" ]; then
    fail "挿入 ▸ カレンダー opened no sheet"
else
    sleep 1
    eval "$(settled_geometry "$sheet")"
    shot new-format
    # The tabs, left to right: 書式, 文字, カレンダー背景, 表示.
    for spot in "style:72" "paint:150" "option:224" "format:24"; do
        name="${spot%:*}"; x="${spot#*:}"
        click "$sheet" "$x" 20
        visible "$sheet" || { fail "a click on the $name tab closed the sheet"; break; }
        shot "new-$name"
    done
    # On カレンダー背景: the gradient kind with its styles and colour patterns.
    click "$sheet" 150 20
    click "$sheet" 45 74
    shot new-paint-gradient
    # On 表示: the moon age switched on, its box in the sample cell selected with the pointer.
    click "$sheet" 224 20
    click "$sheet" 48 219
    click "$sheet" 529 334
    visible "$sheet" || fail "a click in the sample cell closed the sheet"
    shot new-option-box
    # OK, the first of the three buttons below the tabs; the greyed 適用 is the last.
    click "$sheet" $((WIDTH - 7 - 2 * 81 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || fail "OK left the new-calendar sheet open"
    sleep 1
    shot after-insert
    echo "calendar_sheet: 挿入 ▸ カレンダー showed four pages and OK made a calendar"
fi

# A double click on the calendar, which lies in the middle of the design's card and on top.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
before="$(windows)"
xdotool mousemove 640 600 click --repeat 2 --delay 120 1
sheet="$(wait_window カレンダー "$before" || true)"
if [ -z "$sheet" ]; then
    fail "a double click on the calendar opened no sheet"
else
    sleep 1
    eval "$(settled_geometry "$sheet")"
    shot edit-format
    # The position page is the fifth tab.
    click "$sheet" 270 20
    visible "$sheet" || fail "a click on the position tab closed the sheet"
    shot edit-position
    # キャンセル, between OK and 適用.
    click "$sheet" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || fail "キャンセル left the calendar's sheet open"
    echo "calendar_sheet: a double click opened the calendar's sheet with its position page"
fi
# Quitting asks to keep the new calendar: the design is left as it was.
quit_desktop_program
EOF_X
if [ "$status" -ne 0 ]; then
    echo "calendar_sheet: $status failure(s)" >&2
    exit 1
fi
echo "calendar_sheet: the calendar sheet opened, its pages were clicked and it closed by the pointer"
