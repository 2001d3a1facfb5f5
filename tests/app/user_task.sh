#!/usr/bin/env bash
# A user's task on a virtual display under a window manager, with the pointer and keys where a
# user uses them: a design is opened, a PNG picture with transparent corners that another
# program put on the X clipboard is pasted, the design is saved under a typed name, the program
# is quit through its menu and started again on the saved file. The reopened design must show
# the picture with its corners transparent (what lies behind, not black). Prints the task's
# wall time and the number of clicks and keys. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

# A red disc on a transparent ground.
python3 "$VX_APP_TEST_DIR/pictures.py" disc "$work/disc.png"

# The red pixels' bounding box in a dump of the virtual screen, and whether its corners show
# what lies behind the picture (the label and its texts) rather than black.
cat >"$work/corners.py" <<'EOF'
import struct, sys
a = open(sys.argv[1], 'rb').read()
header = struct.unpack('>I', a[:4])[0]
width, height = struct.unpack('>II', a[16:24])
bpp = struct.unpack('>I', a[44:48])[0] // 8
stride = struct.unpack('>I', a[48:52])[0]
pixels = a[header + struct.unpack('>I', a[76:80])[0] * 12:]
def rgb(x, y):
    i = y * stride + x * bpp
    return pixels[i + 2], pixels[i + 1], pixels[i]
red = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2)
       if (lambda c: c[0] > 200 and c[1] < 60 and c[2] < 60)(rgb(x, y))]
if len(red) < 50:
    print('no picture')
    sys.exit(1)
xs = [p[0] for p in red]
ys = [p[1] for p in red]
left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
# The disc fills the picture's height; its box's corners lie on the transparent ground.
for x, y in ((left + 3, top + 3), (right - 3, top + 3), (left + 3, bottom - 3), (right - 3, bottom - 3)):
    if max(rgb(x, y)) < 20:
        print('black corner at', x, y)
        sys.exit(1)
print('corners transparent')
EOF

start=$(date +%s)
status=0
display_options=(-fbdir "$work")
run_on_display <<'EOF_SESSION' || status=$?
    program="$1"; work="$2"
    clicks=0; keys=0
    source "$VX_APP_TEST_DIR/desktop_program.sh" user_task
    start_window_manager || exit 2
    key() { xdotool key "$1"; keys=$((keys + 1)); sleep "${2:-1}"; }
    click_at() { xdotool mousemove "$1" "$2" click 1; clicks=$((clicks + 1)); sleep 1; }
    start_on() {
        "$program" "$1" &
        pid=$!
        window="$(first_window "$pid" "window of the program started on $1")" || exit 2
        sleep 4
        xdotool windowactivate --sync "$window" 2>/dev/null || true
        eval "$(settled_geometry "$window")"
    }

    start_on "$work/design.mv1"
    # Another program offers the picture as a PNG file.
    xclip -selection clipboard -t image/png -i "$work/disc.png" &
    sleep 1
    # A click on the label, then the paste key.
    click_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    key ctrl+v 3
    # Saved under a typed name from the save dialog, typed once the dialog is there: a loaded
    # machine can take longer than any fixed pause to bring it up.
    before="$(windows)"
    key ctrl+s 0
    wait_window 名前を付けて保存 "$before" >/dev/null ||
        { echo "user_task: Ctrl+S brought no save dialog" >&2; kill "$pid"; exit 3; }
    key ctrl+a 0.5
    xdotool type --delay 50 "$work/saved.zn5"
    keys=$((keys + ${#work} + 10))
    key Return
    wait_file "$work/saved.zn5" || { echo "user_task: the design was not saved" >&2; kill "$pid"; exit 3; }
    # Quit through the file menu.
    key alt+f
    key x
    wait "$pid" || { echo "user_task: the program ended with an error" >&2; exit 4; }

    start_on "$work/saved.zn5"
    # The reopened design is looked at once its picture is drawn (a minute at the most).
    deadline=$((SECONDS + 60))
    while cp "$work/Xvfb_screen0" "$work/reopened.xwd" &&
        [ "$(python3 "$work/corners.py" "$work/reopened.xwd")" = "no picture" ] &&
        [ "$SECONDS" -lt "$deadline" ]; do
        sleep 1
    done
    python3 "$work/corners.py" "$work/reopened.xwd" || {
        echo "user_task: the reopened picture lost its transparency" >&2; kill "$pid"; exit 5; }
    key alt+f
    key x
    wait "$pid" || { echo "user_task: the program ended with an error" >&2; exit 4; }
    echo "user_task: $clicks clicks, $keys keys"
EOF_SESSION
if [ "$status" -ne 0 ]; then
    echo "user_task: failed with status $status" >&2
    exit 1
fi
echo "user_task: the pasted picture kept its transparency through save and reopen in $(($(date +%s) - start)) s"
