#!/usr/bin/env bash
# The figure sheet as a user reaches it, on a virtual X display under a window manager: 図形 ▸
# 図形の設定 with nothing selected, then with a line and a rectangle drawn and selected with the
# pointer, then a double click on the rectangle after its corners were rounded through the
# sheet, where widths that are no number are refused on 線. Every tab is clicked with the
# pointer and screenshot; the sheets close by their OK and キャンセル buttons. Last, the
# rectangle's 塗り色 page in グラデーション and back in 色指定, its style palette and colour sets
# checked on the screen. Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is
# set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" figure_sheet
start_desktop_program "$work/design.mv1"
# 図形 ▸ 図形の設定: the item above the greyed アーチ at the foot of the menu.
open_settings() { open_window 図形の設定 alt+o Up Return; }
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
        shot_window "$sheet" "$prefix-$name"
    done
    eval "$(settled_geometry "$sheet")"
    if [ "$button" = ok ]; then
        click "$sheet" $((WIDTH - 144)) $((HEIGHT - 19))
    else
        click "$sheet" $((WIDTH - 52)) $((HEIGHT - 19))
    fi
    gone "$sheet" || { fail "$prefix: still open after $button"; xdotool key --window "$sheet" Escape; }
}

# What the focused control holds, copied out of it through the clipboard after the keys given.
copied() {
    printf '' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key "$@" ctrl+c
    sleep 0.5
    xclip -selection clipboard -o 2>/dev/null || true
}
# On 線, widths that are no number typed into 太さ are refused on OK with a message (its text,
# naming the range, is the dialogs tests' to check); the sheet stays open with the focus back
# in the field. Then 1.0 is typed.
refused_widths() {
    local sheet="$1" typed box held earlier="$failures"
    click "$sheet" 24 20
    eval "$(settled_geometry "$sheet")"
    for typed in abc abc-5; do
        click "$sheet" 63 197
        xdotool key ctrl+a
        xdotool type "$typed"
        before="$(windows)"
        click "$sheet" $((WIDTH - 144)) $((HEIGHT - 19))
        if ! box="$(wait_window Vexarin "$before" 40)"; then
            fail "a width of $typed was taken without a message"
            continue
        fi
        shot "width-$typed-refused"
        xdotool key Return
        gone "$box" || { fail "the width message stayed after Return"; xdotool key --window "$box" Return; }
        visible "$sheet" || { fail "the sheet closed on a width of $typed"; return; }
        held="$(copied ctrl+a)"
        [ "$held" = "$typed" ] || fail "the focus is not back in 太さ after $typed (\"$held\" copied)"
    done
    xdotool key ctrl+a
    xdotool type "1.0"
    [ "$failures" -eq "$earlier" ] &&
        echo "figure_sheet: widths of abc and abc-5 were refused, the focus back in 太さ"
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
drag "$main" 644 524 754 544 864 564
click "$main" 46 256
drag "$main" 644 614 754 654 864 694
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
before="$(windows)"
xdotool mousemove --window "$main" 750 655 click --repeat 2 --delay 80 1
sheet="$(wait_window 四角形 "$before")"
if [ -z "$sheet" ]; then
    # A loaded machine can take the two clicks too far apart to make a double click.
    xdotool mousemove --window "$main" 750 655 click --repeat 2 --delay 80 1
    sheet="$(wait_window 四角形 "$before")"
fi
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
    refused_widths "$sheet"
    tabs_and_close "$sheet" rectangle ok 形状:142 線:24 塗り色:80 影:188 位置:234
    shot_window "$main" rounded
    echo "figure_sheet: the rectangle's sheet showed its five tabs and closed by OK"
fi

# The rectangle's 塗り色 page in グラデーション: the style palette shows its swatches, a click on
# a style and one on a colour set redraw it, and 色指定 hides the colour sets again.
colours_in() { convert "$shots/$1.png" -crop "$2" +repage -format %k info:; }
palette=118x48+164+60
strip=226x60+22+207
before="$(windows)"
xdotool mousemove --window "$main" 750 655 click --repeat 2 --delay 80 1
sheet="$(wait_window 四角形 "$before")"
if [ -z "$sheet" ]; then
    fail "a second double click on the rectangle opened no sheet"
else
    sleep 0.5
    click "$sheet" 80 20
    click "$sheet" 37 135
    shot_window "$sheet" fill-gradient
    [ "$(colours_in fill-gradient "$palette")" -gt 40 ] ||
        fail "グラデーション: the スタイル palette shows no swatches"
    click "$sheet" 185 75
    shot_window "$sheet" fill-style
    click "$sheet" 78 254
    shot_window "$sheet" fill-colour-set
    [ "$(pictures differ "$shots/fill-style.png" "$shots/fill-colour-set.png" "$palette")" -gt 200 ] ||
        fail "a colour set chosen left the スタイル palette in the old colours"
    click "$sheet" 37 67
    shot_window "$sheet" fill-colour
    [ "$(colours_in fill-colour "$strip")" -lt 6 ] ||
        fail "色指定: the colour sets of the gradient are still shown"
    eval "$(settled_geometry "$sheet")"
    click "$sheet" $((WIDTH - 52)) $((HEIGHT - 19))
    gone "$sheet" || fail "the rectangle's sheet is still open after キャンセル"
    echo "figure_sheet: the 塗り色 page drew its palette and showed the colour sets only for a gradient"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "figure_sheet: $status failure(s)" >&2
    exit 1
fi
echo "figure_sheet: every opening of the figure sheet took its clicks and closed by the pointer"
