#!/usr/bin/env bash
# The image quality, effect and fill pages as a user reaches them, on a virtual X display under
# a window manager: a picture another program put on the X clipboard is pasted and its image
# sheet opened with プロパティ; on 画質調整 セピア is clicked and the preview loses the picture's
# teal, and a contrast of 150 keeps the user on the page with one message; on 効果 影をつける
# is clicked and the preview gains the shadow; キャンセル closes the sheet. Then 挿入 ▸ 枠 and
# the frame browser's 枠詳細 open the frame's sheet on 色指定, where グラデーション recolours the
# preview; キャンセル closes it. Argument: the program. Screenshots stay in $VX_SCREENSHOTS when
# it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" picture_quality_pages
start_desktop_program "$work/design.mv1"
click_pause=0.8
# Four coloured bands, the first a teal no label of the design shows.
pictures bands "$work/bands.png"

paste_picture "$work/bands.png"
before="$(windows)"
xdotool key alt+Return
if ! sheet="$(wait_window イメージ "$before")"; then
    fail "プロパティ on the pasted picture opened no sheet captioned イメージ"
else
    sleep 0.5
    shot_window "$sheet" sheet
    # 画質調整, then its セピア radio.
    click "$sheet" "${VX_BRIGHT_TAB_X:-336}" 46
    shot_window "$sheet" bright
    teal="$(pictures count "$shots/bright.png" teal)"
    click "$sheet" "${VX_SEPIA_X:-182}" "${VX_SEPIA_Y:-267}"
    shot_window "$sheet" bright-sepia
    left="$(pictures count "$shots/bright-sepia.png" teal)"
    if [ "$teal" = 0 ]; then
        fail "the 画質調整 page shows no preview of the picture"
    elif [ "$left" != 0 ]; then
        fail "セピア left the teal of the picture in the preview"
    fi
    # A contrast out of range: leaving for 効果 says so once and keeps the page.
    click "$sheet" "${VX_CONTRAST_X:-305}" "${VX_CONTRAST_Y:-128}"
    xdotool key ctrl+a
    xdotool type --delay 80 150
    before="$(windows)"
    click "$sheet" "${VX_EFFECT_TAB_X:-409}" 46
    boxes=0
    for w in $(windows); do
        case " $before " in *" $w "*) continue ;; esac
        boxes=$((boxes + 1))
        import -window root "$shots/contrast-message.png" 2>/dev/null || true
    done
    [ "$boxes" = 1 ] || fail "leaving with contrast 150 showed $boxes message windows, not 1"
    xdotool key Return
    sleep 1.5
    shot_window "$sheet" contrast-answered
    again="$(windows)"
    [ "$again" = "$before" ] || fail "a second message came after the first was answered"
    click "$sheet" "${VX_CONTRAST_X:-305}" "${VX_CONTRAST_Y:-128}"
    xdotool key ctrl+a
    xdotool type --delay 80 0
    # 効果, then its 影をつける check.
    click "$sheet" "${VX_EFFECT_TAB_X:-409}" 46
    shot_window "$sheet" effect
    dark="$(pictures count "$shots/effect.png" dark)"
    click "$sheet" "${VX_SHADOW_X:-40}" "${VX_SHADOW_Y:-191}"
    shot_window "$sheet" effect-shadow
    shadowed="$(pictures count "$shots/effect-shadow.png" dark)"
    [ "$shadowed" -gt $((dark + 200)) ] ||
        fail "影をつける drew no shadow in the 効果 preview"
    sheet_button "$sheet" 2
    gone "$sheet" || { fail "the image sheet stayed open after キャンセル"; xdotool key Escape; }
    echo "picture_quality_pages: 画質調整 and 効果 of the pasted picture took their clicks"
fi

# 挿入 ▸ 枠, a frame of the album and 枠詳細: the frame's sheet on 色指定.
if ! browser="$(open_window "枠の選択" alt+i w)"; then
    fail "枠 opened no frame browser"
else
    click "$browser" 97 88
    sleep 2
    click "$browser" 300 129
    before="$(windows)"
    click "$browser" 640 140
    if ! sheet="$(wait_window "枠の詳細設定" "$before")"; then
        fail "the frame browser's 枠詳細 opened no 枠の詳細設定"
    else
        sleep 0.5
        shot_window "$sheet" color
        click "$sheet" "${VX_GRADIENT_X:-38}" "${VX_GRADIENT_Y:-104}"
        shot_window "$sheet" color-gradient
        [ -n "$(pictures find "$shots/color-gradient.png" changed "$shots/color.png")" ] ||
            fail "グラデーション changed nothing on the 色指定 page"
        sheet_button "$sheet" 2
        gone "$sheet" || { fail "the frame sheet stayed open after キャンセル"; xdotool key Escape; }
        echo "picture_quality_pages: 色指定 of a frame's details took its clicks"
    fi
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "picture_quality_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_quality_pages: the picture and frame pages were reached and clicked by the pointer"
