#!/usr/bin/env bash
# Dialogs used as a user does on the desktop, on a virtual X display under a window manager:
# in 挿入 ▸ バーコード's sheet Alt+C takes the focus to ｺｰﾄﾞ, the digits typed go there and OK
# closes the sheet; in 配置 ▸ 位置合わせ over a pasted picture, 左端 and 上端 clicked with the
# pointer inside their group boxes are taken and redraw the preview, and the click after OK
# puts the picture's left and top edges at the point.
# Arguments: the program, and optionally a folder that keeps the screenshots.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "$shots" <<'EOF_X' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" dialog_keys_and_clicks
start_desktop_program "$work/design.mv1"
click_pause=0.8
# What the focused control holds, copied out of it through the clipboard after the keys given.
copied() {
    printf '' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key "$@" ctrl+c
    sleep 0.5
    xclip -selection clipboard -o 2>/dev/null || true
}

# 挿入 ▸ バーコード: the second item of the menu with the letter B. Alt+C, the digits, OK.
digits=490123456789
sheet="$(open_window ﾊﾞｰｺｰﾄﾞ alt+i b b Return)"
if [ -z "$sheet" ]; then
    fail "挿入 ▸ バーコード opened no sheet"
else
    sleep 1
    xdotool key alt+c
    xdotool type --delay 80 "$digits"
    shot_window "$sheet" barcode-typed
    held="$(copied ctrl+a)"
    [ "$held" = "$digits" ] || fail "Alt+C and $digits typed left \"$held\" in the focused control"
    xdotool key Return
    gone "$sheet" || { fail "the barcode sheet stayed open after OK"; xdotool key Escape; }
    sleep 1
    [ "$held" = "$digits" ] &&
        echo "dialog_keys_and_clicks: Alt+C took the digits typed to the barcode's code"
fi

# A pasted picture, selected, in 配置 ▸ 位置合わせ: 左端 and 上端 clicked with the pointer inside
# their group boxes are checked and the preview draws the parts aligned; OK closes it.
if paste_bands; then
    dialog="$(open_window 位置合わせ alt+a p)"
    if [ -z "$dialog" ]; then
        fail "配置 ▸ 位置合わせ opened no dialog"
    else
        sleep 0.5
        shot_window "$dialog" arrange-none
        click "$dialog" 38 52
        click "$dialog" 46 114
        shot_window "$dialog" arrange-chosen
        preview=150x122+120+88
        changed="$(pictures differ "$shots/arrange-none.png" "$shots/arrange-chosen.png" "$preview")"
        [ "$changed" -gt 200 ] ||
            fail "左端 and 上端 clicked left the preview as it was ($changed pixels changed)"
        click "$dialog" 338 31
        gone "$dialog" || { fail "位置合わせ stayed open after OK"; xdotool key Escape; }
        [ "$changed" -gt 200 ] &&
            echo "dialog_keys_and_clicks: 左端 and 上端 clicked redrew the preview ($changed pixels)"
        # OK waits for a point: the click puts the picture's left and top edges there. The
        # picture's first band is teal, so its box is the picture's left and top.
        read -r left top _ <<<"$(pictures box "$shots/pasted.png" teal)"
        at $((left - 60)) $((top - 50))
        sleep 1
        shot aligned
        read -r now_left now_top _ <<<"$(pictures box "$shots/aligned.png" teal)"
        if [ $((now_left - left + 60)) -lt -6 ] || [ $((now_left - left + 60)) -gt 6 ] ||
            [ $((now_top - top + 50)) -lt -6 ] || [ $((now_top - top + 50)) -gt 6 ]; then
            fail "the click after 位置合わせ moved the picture from $left,$top to $now_left,$now_top"
        else
            echo "dialog_keys_and_clicks: the picture moved to the left and top of the point clicked"
        fi
    fi
fi
quit_desktop_program
EOF_X
if [ "$status" -ne 0 ]; then
    echo "dialog_keys_and_clicks: $status failure(s)" >&2
    exit 1
fi
echo "dialog_keys_and_clicks: a label's letter and clicks in a group box reached their controls"
