#!/usr/bin/env bash
# Dialogs used as a user does on the desktop, on a virtual X display under a window manager:
# in 挿入 ▸ バーコード's sheet Alt+C takes the focus to ｺｰﾄﾞ, the digits typed go there and OK
# closes the sheet; Alt and a letter no control names types nothing into the text of 挿入 ▸ 文字,
# the 書式 of 挿入 ▸ ナンバリング or the text bar's size field, and Alt+F from that field still
# opens ファイル; on 文字色 the label 文字色(C)'s letter takes the focus to the colour button and
# opens nothing, Space then opens its pop-up; in 配置 ▸ 位置合わせ over a pasted picture, 左端
# and 上端 clicked with the pointer inside their group boxes are taken and redraw the preview,
# and the click after OK puts the picture's left and top edges at the point.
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

# 挿入 ▸ 文字: Abc, then Alt and letters of the sheet's other pages, which name nothing on 文字.
# On 文字色, Alt+C opens no window and leaves the focus on the colour button, which Space opens.
sheet="$(open_window 文字の設定 alt+i m)"
if [ -z "$sheet" ]; then
    fail "挿入 ▸ 文字 opened no text settings"
else
    sleep 0.5
    xdotool type --delay 80 Abc
    xdotool key alt+w alt+c alt+s
    held="$(copied ctrl+a)"
    [ "$held" = Abc ] || fail "Alt+W, Alt+C and Alt+S after Abc left \"$held\" in the text"
    xdotool key ctrl+Tab ctrl+Tab
    sleep 0.8
    before="$(windows)"
    xdotool key alt+c
    sleep 1
    shot_window "$sheet" text-colour-letter
    opened_by_letter="$(windows)"
    xdotool key space
    sleep 1
    opened_by_space="$(windows)"
    [ "$opened_by_letter" = "$before" ] ||
        fail "Alt+C, the letter of the label 文字色(C), opened a window"
    [ "$opened_by_space" != "$before" ] ||
        fail "Space after Alt+C opened no colour pop-up: the focus is not on the colour button"
    [ "$opened_by_space" = "$before" ] || xdotool key Escape
    sleep 0.5
    xdotool key Escape
    gone "$sheet" || { fail "the text settings stayed open after Escape"; xdotool key Escape; }
    [ "$held" = Abc ] && [ "$opened_by_letter" = "$before" ] &&
        [ "$opened_by_space" != "$before" ] &&
        echo "dialog_keys_and_clicks: Alt and letters of no control typed nothing;" \
            "文字色(C) focused its colour button"
fi

# 挿入 ▸ ナンバリング: Alt+T to 書式, End, Alt+Q and Alt+Z leave it as it was.
dialog="$(open_window ﾅﾝﾊﾞﾘﾝｸﾞ alt+i n)"
if [ -z "$dialog" ]; then
    fail "挿入 ▸ ナンバリング opened no dialog"
else
    sleep 0.5
    xdotool key alt+t
    format="$(copied ctrl+a)"
    xdotool key End alt+q alt+z
    held="$(copied ctrl+a)"
    [ -n "$format" ] && [ "$held" = "$format" ] ||
        fail "End, Alt+Q and Alt+Z made 書式 \"$held\" of \"$format\""
    xdotool key Escape
    gone "$dialog" || { fail "ナンバリング stayed open after Escape"; xdotool key Escape; }
fi

# The text bar's size field: End and Alt+Q leave it as it was; Alt+F opens ファイル.
menu
click "$main" 172 91
size="$(copied ctrl+a)"
xdotool key End alt+q
held="$(copied ctrl+a)"
[ -n "$size" ] && [ "$held" = "$size" ] ||
    fail "End and Alt+Q made the size field \"$held\" of \"$size\""
before="$(windows)"
xdotool key alt+f
sleep 1
shot file-menu-from-size-field
[ "$(windows)" != "$before" ] || fail "Alt+F in the size field opened no ファイル menu"
xdotool key Escape Escape
sleep 0.5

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
echo "dialog_keys_and_clicks: letters reached their controls or typed nothing," \
    "and clicks in a group box were taken"
