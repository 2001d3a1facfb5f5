#!/usr/bin/env bash
# A new text and its arch as a user makes them, on a virtual X display under a window manager:
# 挿入 ▸ 文字, a word typed into the text settings sheet and OK leave the text in a frame fitted
# to it, not in the wide box the command starts from; 図形 ▸ アーチ, enabled on that text, bends
# it over a half circle. The screens are compared with the one before the text was made.
# Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work/shots}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" text_arch_fit
start_desktop_program "$work/design.mv1"

# The block editor's part of the screen, between its rulers and the object list, above the
# status bar, as an ImageMagick crop geometry.
eval "$(settled_geometry "$main")"
ex=$((X + WIDTH * 13 / 100)); ey=$((Y + HEIGHT * 18 / 100))
editor="$((WIDTH * 69 / 100))x$((HEIGHT * 75 / 100))+$ex+$ey"
# The box round what changed in the editor since the screenshot "before": "left top right
# bottom n" in screen pixels, or nothing.
changed_box() {
    local found
    convert "$shots/$1.png" -crop "$editor" +repage "$work/$1-editor.png"
    convert "$shots/before.png" -crop "$editor" +repage "$work/before-editor.png"
    found="$(pictures box "$work/$1-editor.png" changed "$work/before-editor.png")"
    [ -n "$found" ] || return 0
    read -r l t r b n <<<"$found"
    echo "$((l + ex)) $((t + ey)) $((r + ex)) $((b + ey)) $n"
}
# 編集 ▸ 選択解除, so that only the letters differ from "before".
deselect() { menu alt+e n; sleep 1; }

xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 1
shot before

# 挿入 ▸ 文字: a word typed into the sheet, then OK.
insert_text ABC || quit_desktop_program
sleep 1
shot fitted
read -r left top right bottom _ <<<"$(changed_box fitted)"
deselect
shot letters
read -r tleft ttop tright tbottom _ <<<"$(changed_box letters)"
if [ -z "${left:-}" ] || [ -z "${tleft:-}" ]; then
    fail "the new text is not on the screen"
    quit_desktop_program
fi
echo "text_arch_fit: the new text's frame with its handles spans $left..$right x $top..$bottom," \
    "its letters $tleft..$tright x $ttop..$tbottom"
# The handles sit on the frame: round a fitted word they keep close to its letters, where the
# box the command starts from is most of the label's width.
text_width=$((tright - tleft))
text_height=$((tbottom - ttop))
if [ $((right - left - text_width)) -gt "$text_height" ]; then
    fail "the frame is $((right - left)) pixels wide round a word of $text_width: not fitted"
fi

# The word selected again by a click on it, then 図形 ▸ アーチ, the last item of the menu: were
# it greyed, the keys would reach 図形の設定 above it.
at $(((tleft + tright) / 2)) $(((ttop + tbottom) / 2))
before="$(windows)"
menu alt+o Up
shot arch-menu
xdotool key Return
sleep 1
if other="$(wait_window 図形の設定 "$before" 4)"; then
    fail "アーチ is greyed on the new text: 図形の設定 came instead"
    xdotool key --window "$other" Escape
fi
deselect
shot arched
read -r aleft atop aright abottom _ <<<"$(changed_box arched)"
if [ -z "${aleft:-}" ]; then
    fail "the arched text is not on the screen"
else
    echo "text_arch_fit: the arched letters span $aleft..$aright x $atop..$abottom"
    # On a half circle as wide as the word, the letters rise above where they stood.
    if [ $((ttop - atop)) -lt $((text_height / 3)) ]; then
        fail "アーチ did not bend the text: its top moved from $ttop to $atop"
    fi
fi

# 元に戻す straightens it; the text bar's アーチ button, right of the alignment buttons, bends
# it again the same way.
xdotool key ctrl+z
sleep 1
at $(((tleft + tright) / 2)) $(((ttop + tbottom) / 2))
shot arch-button
read -r uleft utop uright ubottom _ <<<"$(changed_box arch-button)"
if [ "${utop:-0}" != "$top" ] || [ "${ubottom:-0}" != "$bottom" ]; then
    fail "元に戻す did not bring the straight text back: ${utop:-?}..${ubottom:-?}, was $top..$bottom"
fi
click "$main" 559 90
deselect
shot arched-by-button
changed_box arched-by-button >/dev/null
moved="$(pictures differ "$work/arched-editor.png" "$work/arched-by-button-editor.png")"
if [ "$moved" -gt 40 ]; then
    fail "the text bar's アーチ made another picture than the menu's: $moved pixels differ"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "text_arch_fit: $status failure(s)" >&2
    exit 1
fi
echo "text_arch_fit: a new text got a fitted frame and アーチ bent it"
