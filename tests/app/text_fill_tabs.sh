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
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "text_fill_tabs: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program text_fill_tabs "$work/design.mv1"
shot() { [ -n "$shots" ] && import -window root "$shots/text-fill-$1.png" 2>/dev/null; true; }
new_window() {
    local title="$1" before="$2" w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        case " $before " in *" $w "*) continue ;; esac
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
    done
    return 1
}
wait_window() {
    local title="$1" before="$2" w=""
    for _ in $(seq 1 80); do
        w="$(new_window "$title" "$before" || true)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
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
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.8; }
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " "; }

# The tabs of the sheet, in pixels from its top left: 文字色, 影, 飾り枠, 背景色.
tabs=("colour|176" "shadow|227" "frame|456" "background|515")

# On 文字色: the gradient, style cell 5, the first colour sample, then 詳細設定 and its OK.
gradient_round() {
    local sheet="$1" name="$2" before dialog
    click "$sheet" 176 20
    click "$sheet" 34 76
    click "$sheet" 201 140
    click "$sheet" 39 207
    shot "$name-gradient"
    before="$(windows)"
    click "$sheet" 233 265
    if ! dialog="$(wait_window "グラデーション設定" "$before")"; then
        fail "$name: 詳細設定 opened no gradient settings"
        return
    fi
    sleep 0.5
    shot "$name-details"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click "$dialog" "$(awk -v w="$WIDTH" 'BEGIN { printf "%d", w * 0.904 }')" \
        "$(awk -v h="$HEIGHT" 'BEGIN { printf "%d", h * 0.79 }')"
    gone "$dialog" || { fail "$name: the gradient settings stayed open after OK"; xdotool key Escape; }
    visible "$sheet" || fail "$name: the sheet closed with the gradient settings"
    echo "text_fill_tabs: $name: 詳細設定 opened and closed by its OK"
}

every_tab() {
    local sheet="$1" name="$2" entry tab x
    for entry in "${tabs[@]}"; do
        IFS="|" read -r tab x <<<"$entry"
        click "$sheet" "$x" 20
        visible "$sheet" || { fail "$name: a click on the $tab tab closed the sheet"; return; }
        shot "$name-$tab"
    done
    echo "text_fill_tabs: $name: the four fill tabs took their clicks"
}

# A double click on 山田 花子 edits that text.
xdotool windowactivate --sync "$main" 2>/dev/null || true
before="$(windows)"
xdotool mousemove 512 522 click --repeat 2 --delay 80 1
if sheet="$(wait_window "文字の設定" "$before")"; then
    sleep 0.5
    every_tab "$sheet" placed
    gradient_round "$sheet" placed
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    # No Apply on a text: キャンセル is the last button.
    click "$sheet" $((WIDTH - 7 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || { fail "placed: the sheet stayed open after キャンセル"; xdotool key Escape; }
else
    fail "a double click on a text opened no text settings"
fi

# 挿入 ▸ 文字 makes a new text, kept by OK.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
before="$(windows)"
xdotool key alt+i
sleep 0.4
xdotool key m
if sheet="$(wait_window "文字の設定" "$before")"; then
    sleep 0.5
    xdotool type --delay 80 "ABC"
    every_tab "$sheet" new
    gradient_round "$sheet" new
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    click "$sheet" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || { fail "new: the sheet stayed open after OK"; xdotool key Escape; }
    shot "new-placed"
else
    fail "挿入 ▸ 文字 opened no text settings"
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
    echo "text_fill_tabs: $status failure(s)" >&2
    exit 1
fi
echo "text_fill_tabs: the fill tabs and the gradient settings were clicked through with the pointer"
