#!/usr/bin/env bash
# Stamps and figure parts as a user reaches them, on a virtual X display under a window manager,
# with the pointer: 図形 ▸ 図形部品 opens the palette, a shape chosen with a click and OK is
# placed with a click; 挿入 ▸ スタンプ opens the stamp album with its note, a stamp chosen and
# clicked three times into the design is ended with the right button; the hot bar's stamp button
# opens the album again, closed by キャンセル. Each step is photographed into the folder given as
# second argument (a temporary one when none is given). Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work/shots}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" stamps_figure_parts
start_desktop_program "$work/design.mv1"
click_pause=1
# The main window stands where the window manager put it on the empty display: its menu bar,
# hot bar and design are clicked at their places on the screen.

# The red of the stamp picture at a place of the screen's last photograph.
reddish() {
    local c
    c="$(convert "$shots/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)]" info: 2>/dev/null)"
    [ "${c% *}" -gt 150 ] 2>/dev/null && [ "${c#* }" -lt 100 ] 2>/dev/null
}
# The palette's grid starts at 20, 20 in cells of 62 pixels; OK sits right of its scroll bar.
cell() { click "$1" $((20 + 62 * $3 + 31)) $((20 + 62 * $2 + 31)); }

# 図形 ▸ 図形部品: the heart (first row, fourth cell), OK, then placed with a click.
before="$(windows)"
menu_item 317 85 345 439
if palette="$(wait_window "図形部品の選択" "$before")"; then
    shot figure_palette
    cell "$palette" 0 3
    shot figure_palette_chosen
    click "$palette" 412 32
    gone "$palette" || fail "the palette stayed open after OK"
    at 800 560
    shot figure_part_placed
    echo "stamps_figure_parts: a heart chosen in 図形部品の選択 and placed"
else
    fail "図形 ▸ 図形部品 opened no palette"
fi

# 挿入 ▸ スタンプ: the first stamp of the album stamped three times, ended with the right button.
before="$(windows)"
menu_item 372 85 415 217
if album="$(wait_window "スタンプの選択" "$before")"; then
    sleep 2
    shot stamp_album
    click "$album" 309 124
    click "$album" 640 42
    gone "$album" || fail "the stamp album stayed open after OK"
    at 400 450
    at 520 500
    at 640 450
    shot stamps_before_end
    at 640 450 3
    shot stamps_grouped
    for x in 400 520 640; do
        y=450
        [ "$x" = 520 ] && y=500
        reddish stamps_grouped "$x" "$y" || fail "no stamp at $x, $y after the right button"
    done
    echo "stamps_figure_parts: a stamp clicked three times and ended with the right button"
else
    fail "挿入 ▸ スタンプ opened no stamp album"
fi

# The hot bar's stamp button opens the album again; キャンセル leaves the design as it is.
before="$(windows)"
xdotool windowactivate --sync "$main" 2>/dev/null || true
at 355 120
if album="$(wait_window "スタンプの選択" "$before")"; then
    click "$album" 640 74
    gone "$album" || fail "the stamp album stayed open after キャンセル"
    echo "stamps_figure_parts: the hot bar's stamp button opened the album"
else
    fail "the hot bar's stamp button opened no stamp album"
fi

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
# Quitting asks to keep the new parts: the design is left as it was.
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "stamps_figure_parts: $status failure(s)" >&2
    exit 1
fi
echo "stamps_figure_parts: the palette, the stamp album and the stamps reached with the pointer"
