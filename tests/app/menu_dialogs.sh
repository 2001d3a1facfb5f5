#!/usr/bin/env bash
# Opens the dialogs and sheets of the menus on a virtual X display under a window manager, as a
# user does: each must come up with its title and the input focus, take a click on a tab where it
# has tabs, and close on a click on キャンセル with the pointer; a message box gives the input back
# to its sheet; the text bar's size box refuses a size out of range with its message. Argument:
# the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

# Each line: the keys that open it from the menu bar | its title | where キャンセル is, as a
# fraction of the client area (x,y), or "sheet" for a property sheet's row of buttons | where a
# tab to click is, in pixels from the client's top left (x,y), or nothing.
dialogs=(
    "alt+f o|開く|0.9158,0.1448|40,20"
    "alt+f p|印刷|sheet|170,20"
    "alt+f r|プリンタの設定|0.7067,0.9375|"
    "alt+f u|用紙の設定|0.9020,0.8262|"
    "alt+f e Return|環境設定|0.8885,0.9511|"
    "alt+o g|表罫線|sheet|30,20"
    "alt+i m|文字の設定|sheet|101,20"
    "alt+i b b Return|ﾊﾞｰｺｰﾄﾞ|sheet|30,20"
    "alt+i n|ﾅﾝﾊﾞﾘﾝｸﾞ|sheet|30,20"
    "alt+i q|QRｺｰﾄﾞ|sheet|30,20"
    "alt+i Down Down Down Down Down Down Down Down Down Down Down Return|年の設定|sheet|101,20"
    "alt+i Down Down Down Down Down Down Down Down Down Down Down Down Return|月の設定|sheet|101,20"
    "alt+v Up Return|グリッドの設定|0.8297,0.3793|"
    "alt+s a|シートの追加|0.8476,0.9167|"
    "alt+s r|シート名の変更|0.8476,0.7769|"
)

status=0
run_on_display "${dialogs[@]}" <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"; shift 2
source "$VX_APP_TEST_DIR/desktop_program.sh" menu_dialogs
start_desktop_program "$work/design.mv1"
for entry in "$@"; do
    IFS="|" read -r keys title cancel tab <<<"$entry"
    dialog="$(open_window "$title" $keys)"
    if [ -z "$dialog" ]; then
        fail "$keys: no window titled $title"
        xdotool key Escape Escape
        continue
    fi
    sleep 0.5
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] || fail "$title: has not the focus"
    eval "$(settled_geometry "$dialog")"
    if [ -n "$tab" ]; then
        click "$dialog" "${tab%,*}" "${tab#*,}"
        visible "$dialog" || fail "$title: a click on its tab closed it"
    fi
    if [ "$cancel" = "sheet" ]; then
        # The buttons sit right-aligned below the tabs, 75 by 23 pixels, 6 apart: キャンセル is
        # the last one, or the one before the (greyed) 適用 where the sheet has it.
        click "$dialog" $((WIDTH - 7 - 37)) $((HEIGHT - 7 - 11))
        gone "$dialog" || click "$dialog" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    else
        click_fraction "$dialog" "${cancel%,*}" "${cancel#*,}"
    fi
    if ! gone "$dialog"; then
        import -window root "$work/left-open.png" 2>/dev/null || true
        fail "$title: still open after a click on キャンセル"
        xdotool key --window "$dialog" Escape
        sleep 1
    else
        echo "menu_dialogs: $title opened with the focus and closed by its キャンセル"
    fi
done
# OK on an empty text brings a message box; once it is answered with Return the sheet takes
# the keys again, and Escape closes it.
sheet="$(open_window 文字の設定 alt+i m)"
if [ -z "$sheet" ]; then
    fail "no text sheet for the message box check"
else
    sleep 0.5
    eval "$(settled_geometry "$sheet")"
    click "$sheet" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    sleep 1
    box="$(xdotool getactivewindow 2>/dev/null)"
    [ "$box" != "$sheet" ] || fail "OK on an empty text brought no message box"
    xdotool key Return
    sleep 1
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$sheet" ] ||
        fail "the text sheet did not take the focus back from its message box"
    xdotool key Escape
    gone "$sheet" || { fail "the text sheet ignored Escape after its message box"; xdotool key --window "$sheet" Escape; }
    echo "menu_dialogs: the text sheet took the keys again after its message box"
fi
# A size beyond 999.0 typed into the text bar's size box (a click into it, 185,93 in the main
# window) is refused with a message that names the range; Return answers it.
xdotool windowactivate --sync "$main" 2>/dev/null || true
before="$(windows)"
xdotool mousemove --window "$main" 185 93 click --repeat 3 1
sleep 0.5
xdotool type 9999
xdotool key Return
box="$(wait_window Vexarin "$before" 40)"
if [ -z "$box" ]; then
    fail "a size of 9999 in the text bar brought no message"
else
    xdotool key Return
    gone "$box" || { fail "the size message stayed after Return"; xdotool key --window "$box" Return; }
    echo "menu_dialogs: the text bar refused a size of 9999 with its message"
fi
# Quitting may ask to keep changes: the design is left as it was.
quit_desktop_program
EOF
if [ "$status" -ne 0 ]; then
    echo "menu_dialogs: $status failure(s)" >&2
    exit 1
fi
echo "menu_dialogs: every dialog opened with its title and the focus and closed by the pointer"
