#!/usr/bin/env bash
# The shape pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted and a double click
# on it opens its image sheet. On 枠 the line border is switched on and shows round the preview,
# wider once 2.0 mm is typed, and a decorative frame chosen from the frame browser shows over
# it, its details opening their own sheet; on 型抜き a star is chosen from the grid, which cuts
# the preview, and the frame's tracker is dragged narrower; "自由曲線で指定" opens 自由曲線,
# where a line is drawn with the mouse and taken with OK; the sheet's OK gives the photo on the
# page its cut, border and frame. Argument: the program. Screenshots stay in $VX_SCREENSHOTS
# when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" picture_shape_pages
start_desktop_program "$work/design.mv1"
if paste_bands && open_pasted_sheet; then
    sleep 0.8
    # 枠: 線の枠をつける draws a black border round the preview's picture.
    click "$sheet" 35 46
    shot_window "$sheet" style
    dark="$(pictures count "$shots/style.png" black)"
    click "$sheet" 30 78
    shot_window "$sheet" style-border
    bordered="$(pictures count "$shots/style-border.png" black)"
    [ "$bordered" -gt $((dark + 100)) ] || fail "線の枠をつける drew no border ($dark, $bordered)"
    # A width of 2.0 mm typed into 太さ widens the border.
    xdotool mousemove --window "$sheet" 238 137 click --repeat 3 --delay 60 1
    xdotool type --delay 60 "2.0"
    sleep 0.7
    shot_window "$sheet" style-wide
    wide="$(pictures count "$shots/style-wide.png" black)"
    [ "$wide" -gt $((bordered * 3)) ] || fail "a 2.0 mm border is not wider ($bordered, $wide)"
    # 飾り枠をつける, 飾り枠選択: a frame from the frame browser shows over the preview.
    click "$sheet" 30 183
    shot_window "$sheet" style-deco
    before="$(windows)"
    click "$sheet" 122 212
    browser="$(wait_window "枠の選択" "$before")"
    if [ -z "$browser" ]; then
        fail "飾り枠選択 opened no frame browser"
    else
        click "$browser" 97 88
        sleep 2
        click "$browser" 300 129
        shot_window "$browser" style-deco-browser
        click "$browser" 640 42
        sleep 1
        shot_window "$sheet" style-deco-chosen
        changed="$(pictures differ "$shots/style-deco.png" "$shots/style-deco-chosen.png" 290x300+340+66)"
        [ "$changed" -gt 500 ] || fail "the chosen frame does not show in the preview ($changed)"
        # 飾り枠の詳細設定 opens the frame's own sheet.
        before="$(windows)"
        click "$sheet" 122 241
        details="$(wait_window "枠の詳細設定" "$before")"
        if [ -z "$details" ]; then
            fail "飾り枠の詳細設定 opened no sheet captioned 枠の詳細設定"
        else
            shot_window "$details" style-deco-details
            # Its キャンセル, the last button (there is no 適用).
            eval "$(settled_geometry "$details")"
            click "$details" $((WIDTH - 144)) $((HEIGHT - 19))
            sleep 0.5
            visible "$details" &&
                { fail "キャンセル left 枠の詳細設定 open"; xdotool key --window "$details" Escape; }
        fi
    fi

    # 型抜き: the star cuts the picture; outside it the preview turns pale.
    click "$sheet" 171 46
    shot_window "$sheet" frame
    [ "$(pictures count "$shots/frame.png" pale)" = 0 ] || fail "the uncut preview shows pale parts"
    click "$sheet" 150 94
    shot_window "$sheet" frame-star
    star="$(pictures count "$shots/frame-star.png" pale)"
    [ "$star" -gt 100 ] || fail "choosing the star did not cut the preview"
    # The right edge of the tracker dragged 60 pixels to the left narrows the cut: the
    # star's arm leaves the green band, which turns pale.
    green="$(pictures count "$shots/frame-star.png" green)"
    drag "$sheet" 604 203 590 203 570 203 544 203
    shot_window "$sheet" frame-narrowed
    narrowed="$(pictures count "$shots/frame-narrowed.png" green)"
    [ "$green" -gt 20 ] && [ "$narrowed" = 0 ] ||
        fail "dragging the tracker left the cut as it was ($green, $narrowed)"

    # 自由曲線で指定: a line drawn with the mouse becomes the cut.
    before="$(windows)"
    click "$sheet" 235 346
    line="$(wait_window 自由曲線 "$before")"
    if [ -z "$line" ]; then
        fail "自由曲線で指定 opened no window captioned 自由曲線"
    else
        sleep 0.5
        shot_window "$line" freeline
        picture="$(pictures find "$shots/freeline.png" teal)"
        if [ -z "$picture" ]; then
            fail "自由曲線 shows no picture"
            xdotool key --window "$line" Escape
        else
            # The teal band is the picture's first quarter.
            read -r cx cy _ <<<"$picture"
            cx=$((cx + 90))
            drag "$line" $((cx - 40)) $((cy - 40)) $((cx + 20)) $((cy - 50)) \
                $((cx + 60)) $((cy - 10)) $((cx + 50)) $((cy + 40)) $((cx)) $((cy + 50)) \
                $((cx - 50)) $((cy + 20)) $((cx - 45)) $((cy - 30))
            shot_window "$line" freeline-drawn
            eval "$(settled_geometry "$line")"
            # OK, the first button beside the drawing area.
            click "$line" $((WIDTH - 52)) 22
            sleep 0.5
            visible "$line" &&
                { fail "OK left 自由曲線 open"; xdotool key --window "$line" Escape; }
            shot_window "$sheet" frame-freeline
            [ "$(pictures count "$shots/frame-freeline.png" pale)" -gt 100 ] ||
                fail "the free line did not cut the preview"
        fi
    fi
    # OK, left of キャンセル and 適用: the photo on the page takes the cut, the border and
    # the frame: most of its teal band is gone, the black border adds to the screen's black and
    # the frame's brown shows.
    sheet_button "$sheet" 3
    if gone "$sheet"; then
        sleep 1
        shot photo-after
        teal="$(pictures count "$shots/pasted.png" teal)"
        left="$(pictures count "$shots/photo-after.png" teal)"
        [ "$left" -lt $((teal / 2)) ] || fail "the photo was not cut by OK ($teal, $left)"
        dark="$(pictures count "$shots/pasted.png" black)"
        bordered="$(pictures count "$shots/photo-after.png" black)"
        [ "$bordered" -gt $((dark + 300)) ] ||
            fail "the photo shows no border after OK ($dark, $bordered)"
        framed="$(pictures count "$shots/photo-after.png" near 112 64 44)"
        [ "$framed" -gt 200 ] || fail "the photo shows no decorative frame after OK ($framed)"
    else
        fail "the sheet is still open after OK"
        xdotool key --window "$sheet" Escape
    fi
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "picture_shape_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_shape_pages: 枠, 型抜き and 自由曲線 of the pasted picture took the pointer's clicks and drags"
