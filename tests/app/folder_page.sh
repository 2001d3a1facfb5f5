#!/usr/bin/env bash
# The picture folder page as a user reaches it on a virtual X display under a window manager:
# 挿入 ▸ イメージ, the フォルダ tab clicked with the pointer, showing the folder of pictures chosen
# last time; a picture enlarged by a right click and back by a left click, then one chosen and
# placed by OK, after which the design shows it and the folder holds its thumbnail cache.
# Screenshots go to the folder given as second argument (a temporary one when none is given).
# Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work/shots}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
# Four pictures, one of them with an upper-case ending, and a file that is none.
mkdir -p "$work/pictures"
convert -size 320x240 gradient:'#ff8040-#4060ff' "$work/pictures/sunset.jpg"
convert -size 200x200 xc:'#40c060' -fill '#ffffff' -draw 'circle 100,100 100,30' \
    "$work/pictures/leaf.png"
# The bitmap with the 40-byte header the program reads.
convert -size 240x160 gradient:'#ffff80-#c04040' BMP3:"$work/pictures/field.BMP"
convert -size 160x240 xc:'#8040c0' -fill '#ffd040' -draw 'rectangle 40,60 120,180' \
    "$work/pictures/door.gif"
echo "not a picture" >"$work/pictures/notes.txt"
# The illustrations' folder the user chose last time.
mkdir -p "$XDG_CONFIG_HOME/HALVEK CORPORATION"
printf '[Viewer]\nIllust_Folder=%s\n' "$work/pictures" >"$XDG_CONFIG_HOME/HALVEK CORPORATION/Vexarin.ini"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" folder_page
start_desktop_program "$work/design.mv1"
click_pause=1
# How many pixels of the window's rectangle (x, y, width, height) have the colour, as
# ImageMagick's 8-bit hex.
count_colour() {
    window_picture "$1" "$work/window.png" || { echo 0; return; }
    convert "$work/window.png" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        grep -c "#$6" || true
}

shot_window "$main" design_before
if browser="$(open_window " イメージの選択 " alt+i i)"; then
    sleep 1
    # The second tab, フォルダ.
    click "$browser" 88 20
    sleep 2
    visible "$browser" || fail "a click on the フォルダ tab closed the browser"
    shot folder_page
    # The thumbnails begin at the grid's top left, beside the tree.
    click "$browser" 270 120 3
    sleep 1
    shot folder_page_preview
    [ "$(count_colour "$browser" 200 40 380 380 000000)" -gt 500 ] ||
        fail "a right click showed no cross-hatched preview"
    click "$browser" 300 300
    sleep 1
    shot folder_page_back
    [ "$(count_colour "$browser" 200 40 380 380 000000)" -lt 500 ] ||
        fail "a left click did not return from the cross-hatched preview"
    click "$browser" 270 120
    shot folder_page_chosen
    eval "$(settled_geometry "$browser")"
    click "$browser" $((WIDTH - 60)) 42
    gone "$browser" || fail "the browser stayed open after OK"
    sleep 2
    shot folder_picture_placed
    shot_window "$main" design_after
    placed="$(pictures differ "$shots/design_before.png" "$shots/design_after.png")"
    [ "${placed:-0}" -gt 10000 ] || fail "the design does not show the chosen picture ($placed)"
    [ -s "$work/pictures/ViewerX.alb" ] || fail "the folder holds no thumbnail cache"
    echo "folder_page: a picture of the フォルダ tab enlarged, chosen and placed"
else
    fail "イメージ opened no illustration browser"
fi

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "folder_page: $status failure(s)" >&2
    exit 1
fi
echo "folder_page: the picture folder page was reached from 挿入 ▸ イメージ and used with the pointer"
