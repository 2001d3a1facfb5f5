#!/usr/bin/env bash
# The picture pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted, a double click on
# it opens its image sheet, Ctrl+Tab and Ctrl+Shift+Tab turn its pages, the 透明 tab is clicked
# with the pointer, the key colours are switched on and a colour is picked in the preview; on
# 色調補正 a point of the curve is dragged; キャンセル closes the sheet. Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it
# is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" picture_tone_pages
start_desktop_program "$work/design.mv1"
if paste_bands && open_pasted_sheet; then
    sleep 0.5
    # Ctrl+Tab from 枠 shows 透明 at the first press, Ctrl+Shift+Tab 枠 again: each page as
    # its tab shows it (the focus in the page aside).
    page=630x330+10+62
    shot_window "$sheet" keys-style
    xdotool key ctrl+Tab
    sleep 0.7
    shot_window "$sheet" keys-trans
    xdotool key ctrl+shift+Tab
    sleep 0.7
    shot_window "$sheet" keys-back
    click "$sheet" 96 46
    shot_window "$sheet" trans
    [ "$(pictures differ "$shots/keys-trans.png" "$shots/trans.png" "$page")" -lt 5000 ] ||
        fail "Ctrl+Tab from 枠 did not show 透明 at once"
    [ "$(pictures differ "$shots/keys-back.png" "$shots/keys-style.png" "$page")" -lt 5000 ] ||
        fail "Ctrl+Shift+Tab from 透明 did not show 枠 again"
    [ "$(pictures differ "$shots/keys-trans.png" "$shots/keys-style.png" "$page")" -gt 20000 ] ||
        fail "枠 and 透明 look alike: the check above sees nothing"
    # 指定色を透明にする, then a click on the preview's teal band.
    click "$sheet" 30 74
    sleep 0.5
    shot_window "$sheet" trans-keys
    band="$(pictures find "$shots/trans-keys.png" teal)"
    if [ -z "$band" ]; then
        fail "the 透明 page shows no preview of the picture"
    else
        # The band turns transparent; only the swatch of the picked colour stays teal.
        read -r x y shown <<<"$band"
        click "$sheet" "$x" "$y"
        shot_window "$sheet" trans-picked
        left="$(pictures count "$shots/trans-picked.png" teal)"
        [ "$left" -lt $((shown / 2)) ] || fail "the picked teal still shows in the preview"
    fi
    # 色調補正: the curve's second point dragged up brightens the preview's teal band.
    click "$sheet" 254 46
    shot_window "$sheet" tone
    teal="$(pictures count "$shots/tone.png" teal)"
    drag "$sheet" 131 260 131 206 131 146
    shot_window "$sheet" tone-dragged
    left="$(pictures count "$shots/tone-dragged.png" teal)"
    if [ "$teal" = 0 ]; then
        fail "the 色調補正 page shows no preview of the picture"
    elif [ "$left" -ge $((teal / 2)) ]; then
        fail "dragging the curve left the preview as it was"
    fi
    # キャンセル, between OK and 適用.
    sheet_button "$sheet" 2
    gone "$sheet" ||
        { fail "the sheet is still open after キャンセル"; xdotool key --window "$sheet" Escape; }
    echo "picture_tone_pages: the 透明 and 色調補正 pages of the pasted picture took their clicks"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "picture_tone_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_tone_pages: the pasted picture's pages were reached and clicked by the pointer"
