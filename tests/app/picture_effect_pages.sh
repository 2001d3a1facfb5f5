#!/usr/bin/env bash
# The effect pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted and a double click
# on it opens its image sheet. On 特殊効果 ネガティブ is clicked in the list and the preview turns
# the picture's teal to its negative; on パターンぼかし the check and "P6" are clicked and the down
# arrow moves to "P12", the preview showing the picture again; イメージ確認 shows it as the part
# draws it; キャンセル closes the sheet, and Alt+Enter on the selected picture opens it again.
# Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" picture_effect_pages
start_desktop_program "$work/design.mv1"
# The pixels near a colour in a screenshot of a window: "x y n", or nothing.
shows() {
    shot_window "$1" "$2"
    pictures find "$shots/$2.png" near "$3" "$4" "$5"
}
count() { local n="${1##* }"; echo "${n:-0}"; }
close_sheet() {
    local sheet="$1"
    # キャンセル, between OK and 適用.
    sheet_button "$sheet" 2
    gone "$sheet" ||
        { fail "the sheet is still open after キャンセル"; xdotool key --window "$sheet" Escape; }
}

if paste_bands; then
    if open_pasted_sheet; then
        sleep 0.5
        shot_window "$sheet" sheet
        # 特殊効果: ネガティブ turns the teal band orange.
        click "$sheet" 484 46
        teal="$(shows "$sheet" filter 0 160 220)"
        click "$sheet" 60 238
        sleep 0.5
        left="$(shows "$sheet" filter-negative 0 160 220)"
        orange="$(shows "$sheet" filter-negative 255 95 35)"
        [ "$(count "$teal")" -gt 20 ] || fail "the 特殊効果 page shows no preview of the picture"
        [ "$(count "$left")" -lt "$(count "$teal")" ] && [ "$(count "$orange")" -gt 20 ] ||
            fail "ネガティブ left the preview as it was"
        # パターンぼかし: the faded preview shows no teal until a pattern is chosen.
        click "$sheet" 585 46
        faded="$(shows "$sheet" bokashi 0 160 220)"
        click "$sheet" 30 79
        click "$sheet" 269 110
        xdotool key Down
        sleep 0.7
        soft="$(shows "$sheet" bokashi-p12 0 160 220)"
        [ "$(count "$faded")" -lt 20 ] || fail "the パターンぼかし preview is not faded without a pattern"
        # The chosen button is framed blue: "P12", below "P6".
        read -r bx by _ <<<"$(shows "$sheet" bokashi-p12 0 0 255)"
        [ "${bx:-0}" -gt 245 ] && [ "$bx" -lt 295 ] && [ "${by:-0}" -gt 130 ] && [ "$by" -lt 164 ] ||
            fail "the down arrow on P6 did not choose P12"
        [ "$(count "$soft")" -gt 20 ] || fail "choosing a pattern left the preview faded"
        # イメージ確認 shows the picture as the part draws it, still negative.
        # Its tab, in the row above the others: every tab is in view.
        click "$sheet" 179 20
        checked="$(shows "$sheet" check 255 95 35)"
        [ "$(count "$checked")" -gt 20 ] || fail "the イメージ確認 page shows no picture"
        close_sheet "$sheet"
        echo "picture_effect_pages: the 特殊効果, パターンぼかし and イメージ確認 pages took their clicks"
    fi
    # Alt+Enter on the picture, still selected, opens the sheet again.
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    before="$(windows)"
    xdotool key alt+Return
    sheet="$(wait_window イメージ "$before")"
    if [ -z "$sheet" ]; then
        fail "Alt+Enter on the pasted picture opened no sheet captioned イメージ"
    else
        sleep 0.5
        shot_window "$sheet" alt-enter
        close_sheet "$sheet"
    fi
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "picture_effect_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_effect_pages: the pasted picture's effect pages were reached and clicked by the pointer"
