#!/usr/bin/env bash
# The trimming page as a user reaches it, on a virtual X display under a window manager: a heart
# from 図形部品 is placed, a double click opens its sheet, 塗り色 takes a picture from the
# background album, and "イメージ調整" opens the image sheet on its 切り抜き page, where the
# crop is dragged with the pointer and OK is clicked. Argument: the program. Screenshots stay in
# $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" picture_cut_pages
start_desktop_program "$work/design.mv1"
click_pause=1

# 図形 ▸ 図形部品: the heart, placed and opened by a double click.
before="$(windows)"
menu_item 317 85 345 439
if ! palette="$(wait_window "図形部品の選択" "$before")"; then
    fail "図形 ▸ 図形部品 opened no palette"
else
    click "$palette" 237 51
    click "$palette" 412 32
    at 800 560
    before="$(windows)"
    xdotool mousemove 800 560 click --repeat 2 --delay 80 1
    if ! sheet="$(wait_window "図形部品" "$before")"; then
        fail "a double click on the heart opened no sheet"
    else
        # 塗り色 ▸ イメージ ▸ イメージの選択: the patterned photo of the background album.
        click "$sheet" 80 20
        click "$sheet" 36 89
        before="$(windows)"
        click "$sheet" 220 73
        if ! browser="$(wait_window " イメージの選択 " "$before")"; then
            fail "イメージの選択 opened no picture browser"
        else
            click "$browser" 99 72
            sleep 2
            click "$browser" 302 307
            click "$browser" 640 42
            gone "$browser" || fail "the picture browser stayed open after OK"
        fi
        shot_window "$sheet" figure_fill_picture
        before="$(windows)"
        click "$sheet" 220 122
        if ! image="$(wait_window "イメージ調整" "$before")"; then
            fail "イメージ調整 opened no image sheet"
        else
            sleep 0.5
            shot_window "$image" trimming
            # The crop dragged down and right by the pointer.
            xdotool mousemove --window "$image" 245 173 mousedown 1
            sleep 0.3
            xdotool mousemove --window "$image" 270 183
            sleep 0.3
            xdotool mousemove --window "$image" 300 193
            sleep 0.5
            shot_window "$image" trimming_dragging
            xdotool mouseup 1
            sleep 1
            shot_window "$image" trimming_moved
            differ="$(pictures differ "$shots/trimming.png" "$shots/trimming_moved.png")"
            [ "$differ" -gt 1000 ] 2>/dev/null ||
                fail "the drag left the trimming page's preview as it was ($differ)"
            click "$image" 257 371
            gone "$image" || fail "the image sheet stayed open after OK"
            shot_window "$sheet" figure_fill_trimmed
            echo "picture_cut_pages: the trimming page was reached and its crop dragged"
        fi
        click "$sheet" 548 432
        gone "$sheet" || { fail "the figure sheet stayed open after キャンセル"; xdotool key Escape; }
    fi
fi

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "picture_cut_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_cut_pages: the trimming page reached from a figure's fill and clicked by the pointer"
