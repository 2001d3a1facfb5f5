#!/usr/bin/env bash
# Shift during a drag, as a user presses it, on a virtual X display under a window manager: a
# rectangle is dragged wide with the rectangle tool and the pointer held still; Shift pressed
# then makes the drag's frame a square at once, and Shift let go widens it again, both without
# the pointer moving. The frame is found on the screen as what changed around the drag.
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
source "$VX_APP_TEST_DIR/desktop_program.sh" drag_modifier_keys
start_desktop_program "$work/design.mv1"

# The drag, in the block editor's client area: from (sx, sy) 220 pixels right and 80 down.
sx=644; sy=614; ex=864; ey=694
eval "$(settled_geometry "$main")"
# The screen around the drag, as an ImageMagick crop geometry.
cx=$((X + sx - 40)); cy=$((Y + sy - 40))
around="$((ex - sx + 80))x$((ey - sy + 80))+$cx+$cy"
# The screen around the drag, doubled: the frame's lines are one pixel wide, and the changes
# are looked for at every other pixel.
around_of() { convert "$shots/$1.png" -crop "$around" +repage -scale 200% "$work/$1-around.png"; }
# The size of what changed around the drag since the screenshot "before", as "width height",
# or nothing when nothing did.
frame_size() {
    local found l t r b
    around_of "$1"
    found="$(pictures box "$work/$1-around.png" changed "$work/before-around.png")"
    [ -n "$found" ] || return 0
    read -r l t r b _ <<<"$found"
    echo "$(((r - l) / 2)) $(((b - t) / 2))"
}
# Screenshots under the name until the frame's size passes the test (an awk condition on w
# and h), 15 s at most; prints the last size. False when it never passed.
wait_frame() {
    local name="$1" test="$2" size=""
    for _ in $(seq 1 30); do
        shot "$name"
        size="$(frame_size "$name")"
        echo "$size"
        if [ -n "$size" ] && awk -v w="${size% *}" -v h="${size#* }" "BEGIN { exit !($test) }"; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# The rectangle tool, then the pointer at the start with nothing changed yet.
click "$main" 46 256
xdotool mousemove --window "$main" "$sx" "$sy"
sleep 1
shot before
around_of before

xdotool mousedown 1
sleep 0.3
xdotool mousemove --window "$main" $((sx + 110)) $((sy + 40))
sleep 0.2
xdotool mousemove --window "$main" "$ex" "$ey"
wide="$(wait_frame wide "w > 2 * h && h > 60" | tail -n 1)" ||
    fail "the dragged frame is not wide before Shift (changed: ${wide:-nothing})"

xdotool keydown shift
square="$(wait_frame square "w - h <= 6 && h - w <= 6 && h > 60" | tail -n 1)" ||
    fail "Shift pressed with the pointer still left the frame unsquared (changed: ${square:-nothing})"

xdotool keyup shift
again="$(wait_frame again "w > 2 * h && h > 60" | tail -n 1)" ||
    fail "Shift let go with the pointer still left the frame square (changed: ${again:-nothing})"

xdotool mouseup 1
sleep 1
[ "$failures" -eq 0 ] &&
    echo "drag_modifier_keys: the frame went from $wide to $square with Shift and back to $again"

quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "drag_modifier_keys: $status failure(s)" >&2
    exit 1
fi
echo "drag_modifier_keys: Shift squared the dragged frame at once and letting go widened it"
