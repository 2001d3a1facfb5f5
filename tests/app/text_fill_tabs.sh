#!/usr/bin/env bash
# The fill tabs of the text settings sheet under a window manager, reached as a user does: by a
# double click on a text of the design and by 挿入 ▸ 文字. Each of 文字色, 影, 飾り枠 and 背景色
# takes a click on its tab; on 文字色 the gradient, a style cell, a colour sample and 詳細設定 are
# clicked, the gradient settings dialog closes by its OK, and the sheet by キャンセル or, for the
# new text, by OK. With VX_SCREENSHOT_DIR set the screens are saved there. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOT_DIR:-}"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" text_fill_tabs
start_desktop_program "$work/design.mv1"
click_pause=0.8

# The tabs of the sheet, in pixels from its top left: 文字色, 影, 飾り枠, 背景色. The placed
# text's sheet has 位置 as well, in a second row of tabs above the first: its first row and its
# pages lie one row (26 pixels) lower.
tabs=("colour|176" "shadow|227" "frame|456" "background|515")
placed_tabs=("colour|183" "shadow|234" "frame|480" "background|543")

# On 文字色: the gradient, style cell 5, the first colour sample, then 詳細設定 and its OK.
gradient_round() {
    local sheet="$1" name="$2" x="$3" low="$4" before dialog
    click "$sheet" "$x" $((20 + low))
    click "$sheet" 34 $((76 + low))
    click "$sheet" 201 $((140 + low))
    click "$sheet" 39 $((207 + low))
    shot "text-fill-$name-gradient"
    before="$(windows)"
    click "$sheet" 233 $((265 + low))
    if ! dialog="$(wait_window "グラデーション設定" "$before")"; then
        fail "$name: 詳細設定 opened no gradient settings"
        return
    fi
    sleep 0.5
    shot "text-fill-$name-details"
    click_fraction "$dialog" 0.904 0.79
    gone "$dialog" || { fail "$name: the gradient settings stayed open after OK"; xdotool key Escape; }
    visible "$sheet" || fail "$name: the sheet closed with the gradient settings"
    echo "text_fill_tabs: $name: 詳細設定 opened and closed by its OK"
}

every_tab() {
    local sheet="$1" name="$2" low="$3" entry tab x
    shift 3
    for entry in "$@"; do
        IFS="|" read -r tab x <<<"$entry"
        click "$sheet" "$x" $((20 + low))
        visible "$sheet" || { fail "$name: a click on the $tab tab closed the sheet"; return; }
        shot "text-fill-$name-$tab"
    done
    echo "text_fill_tabs: $name: the four fill tabs took their clicks"
}

# A double click on 山田 花子 edits that text.
xdotool windowactivate --sync "$main" 2>/dev/null || true
before="$(windows)"
xdotool mousemove 512 522 click --repeat 2 --delay 80 1
if sheet="$(wait_window "文字の設定" "$before")"; then
    sleep 0.5
    every_tab "$sheet" placed 26 "${placed_tabs[@]}"
    gradient_round "$sheet" placed 183 26
    eval "$(settled_geometry "$sheet")"
    # No Apply on a text: キャンセル is the last button.
    click "$sheet" $((WIDTH - 7 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || { fail "placed: the sheet stayed open after キャンセル"; xdotool key Escape; }
else
    fail "a double click on a text opened no text settings"
fi

# 挿入 ▸ 文字 makes a new text, kept by OK.
if sheet="$(open_window "文字の設定" alt+i m)"; then
    sleep 0.5
    xdotool type --delay 80 "ABC"
    every_tab "$sheet" new 0 "${tabs[@]}"
    gradient_round "$sheet" new 176 0
    eval "$(settled_geometry "$sheet")"
    click "$sheet" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || { fail "new: the sheet stayed open after OK"; xdotool key Escape; }
    shot text-fill-new-placed
else
    fail "挿入 ▸ 文字 opened no text settings"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "text_fill_tabs: $status failure(s)" >&2
    exit 1
fi
echo "text_fill_tabs: the fill tabs and the gradient settings were clicked through with the pointer"
