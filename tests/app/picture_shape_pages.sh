#!/usr/bin/env bash
# The shape pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted and a double click
# on it opens its image sheet. On 枠 the line border is switched on and shows round the preview,
# wider once 2.0 mm is typed, and a decorative frame chosen from the frame browser shows over
# it, its details opening their own sheet;
# on 型抜き a star is chosen from the grid, which cuts the preview, and the frame's tracker is
# dragged narrower; "自由曲線で指定" opens 自由曲線, where a line is drawn with the mouse and
# taken with OK; the sheet's OK gives the photo on the page its cut, border and frame. Argument: the program. Screenshots stay in
# $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

# Four coloured bands, the first a teal no label of the design shows.
python3 - "$work/bands.png" <<'EOF3'
import struct, sys, zlib
w, h = 240, 160
bands = [(0, 160, 220), (250, 200, 40), (200, 40, 90), (60, 180, 60)]
rows = b''
for y in range(h):
    rows += b'\0' + b''.join(bytes(bands[x * 4 // w]) for x in range(w))
def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
EOF3

# The middle of the teal pixels of a screenshot and their number, as "x y n", or nothing;
# with "pale", of the teal lifted half way to white that a cut leaves outside its shape; with
# "green", of the last band at full colour; with "dark", of the near-black pixels of a border.
cat >"$work/teal.py" <<'EOF3'
import sys
data = open(sys.argv[1], 'rb').read()
kind = sys.argv[2] if len(sys.argv) > 2 else "teal"
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
xs, ys = [], []
for y in range(0, height, 2):
    for x in range(0, width, 2):
        i = 3 * (y * width + x)
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if kind == "pale":
            hit = 110 < r < 145 and 195 < g < 222 and b > 228
        elif kind == "green":
            hit = 45 < r < 75 and 165 < g < 195 and 45 < b < 75
        elif kind == "dark":
            hit = r < 20 and g < 20 and b < 20
        else:
            hit = r < 30 and 140 < g < 180 and b > 200
        if hit:
            xs.append(x)
            ys.append(y)
if len(xs) > 20:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, len(xs))
EOF3

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "picture_shape_pages: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program picture_shape_pages "$work/design.mv1"
# How many pixels of the preview's part of two screenshots differ.
cat >"$work/changed.py" <<'EOF3'
import subprocess, sys
def pixels(path):
    out = subprocess.run(["convert", path, "-crop", "290x300+340+40", "+repage", "ppm:-"],
                         capture_output=True, check=True).stdout
    return out.split(maxsplit=4)[4]
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
print(sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3]))
EOF3
# The number of pixels of a kind in a screenshot (0 when too few to count).
count() {
    convert "$1" "$work/count.ppm"
    local found
    found="$(python3 "$work/teal.py" "$work/count.ppm" "$2")"
    echo "${found##* }" | sed 's/^$/0/'
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
shot() { import -window "$1" "$shots/$2.png" 2>/dev/null || true; }
drag() {
    local w="$1" x="$2" y="$3"
    shift 3
    xdotool mousemove --window "$w" "$x" "$y" mousedown 1
    sleep 0.3
    while [ "$#" -ge 2 ]; do
        xdotool mousemove --window "$w" "$1" "$2"
        sleep 0.15
        shift 2
    done
    xdotool mouseup 1
    sleep 0.7
}
new_window() {
    local title="$1" before="$2" w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        case " $before " in *" $w "*) continue ;; esac
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
    done
    return 1
}
wait_window() {
    local title="$1" before="$2" found=""
    for _ in $(seq 1 80); do
        found="$(new_window "$title" "$before" || true)"
        [ -n "$found" ] && break
        sleep 0.25
    done
    echo "$found"
}
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " "; }

xdotool windowactivate --sync "$main" 2>/dev/null || true
xclip -selection clipboard -t image/png -i "$work/bands.png" &
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
click "$main" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool key ctrl+v
sleep 3
import -window root "$shots/pasted.png" 2>/dev/null || true
convert "$shots/pasted.png" "$work/pasted.ppm"
at="$(python3 "$work/teal.py" "$work/pasted.ppm")"
if [ -z "$at" ]; then
    fail "the pasted picture is not on the screen"
else
    before="$(windows)"
    read -r x y _ <<<"$at"
    # プロパティ... (32871) by a double click on the picture.
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
    sheet="$(wait_window イメージ "$before")"
    if [ -z "$sheet" ]; then
        fail "a double click on the pasted picture opened no sheet captioned イメージ"
    else
        sleep 0.8
        # 枠: 線の枠をつける draws a black border round the preview's picture.
        click "$sheet" 25 20
        shot "$sheet" style
        dark="$(count "$shots/style.png" dark)"
        click "$sheet" 30 52
        shot "$sheet" style-border
        bordered="$(count "$shots/style-border.png" dark)"
        [ "$bordered" -gt $((dark + 100)) ] || fail "線の枠をつける drew no border ($dark, $bordered)"
        # A width of 2.0 mm typed into 太さ widens the border.
        xdotool mousemove --window "$sheet" 238 111 click --repeat 3 --delay 60 1
        xdotool type --delay 60 "2.0"
        sleep 0.7
        shot "$sheet" style-wide
        wide="$(count "$shots/style-wide.png" dark)"
        [ "$wide" -gt $((bordered * 3)) ] || fail "a 2.0 mm border is not wider ($bordered, $wide)"
        # 飾り枠をつける, 飾り枠選択: a frame from the frame browser shows over the preview.
        click "$sheet" 30 157
        shot "$sheet" style-deco
        before="$(windows)"
        click "$sheet" 122 186
        browser="$(wait_window "枠の選択" "$before")"
        if [ -z "$browser" ]; then
            fail "飾り枠選択 opened no frame browser"
        else
            click "$browser" 97 88
            sleep 2
            click "$browser" 300 129
            shot "$browser" style-deco-browser
            click "$browser" 640 42
            sleep 1
            shot "$sheet" style-deco-chosen
            changed="$(python3 "$work/changed.py" "$shots/style-deco.png" "$shots/style-deco-chosen.png")"
            [ "$changed" -gt 500 ] || fail "the chosen frame does not show in the preview ($changed)"
            # 飾り枠の詳細設定 opens the frame's own sheet.
            before="$(windows)"
            click "$sheet" 122 215
            details="$(wait_window "枠の詳細設定" "$before")"
            if [ -z "$details" ]; then
                fail "飾り枠の詳細設定 opened no sheet captioned 枠の詳細設定"
            else
                shot "$details" style-deco-details
                # Its キャンセル, the last button (there is no 適用).
                eval "$(xdotool getwindowgeometry --shell "$details")"
                click "$details" $((WIDTH - 144)) $((HEIGHT - 19))
                sleep 0.5
                xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$details" &&
                    { fail "キャンセル left 枠の詳細設定 open"; xdotool key --window "$details" Escape; }
            fi
        fi

        # 型抜き: the star cuts the picture; outside it the preview turns pale.
        click "$sheet" 140 20
        shot "$sheet" frame
        [ "$(count "$shots/frame.png" pale)" = 0 ] || fail "the uncut preview shows pale parts"
        click "$sheet" 150 68
        shot "$sheet" frame-star
        star="$(count "$shots/frame-star.png" pale)"
        [ "$star" -gt 100 ] || fail "choosing the star did not cut the preview"
        # The right edge of the tracker dragged 60 pixels to the left narrows the cut: the
        # star's arm leaves the green band, which turns pale.
        green="$(count "$shots/frame-star.png" green)"
        drag "$sheet" 604 177 590 177 570 177 544 177
        shot "$sheet" frame-narrowed
        narrowed="$(count "$shots/frame-narrowed.png" green)"
        [ "$green" -gt 20 ] && [ "$narrowed" = 0 ] ||
            fail "dragging the tracker left the cut as it was ($green, $narrowed)"

        # 自由曲線で指定: a line drawn with the mouse becomes the cut.
        before="$(windows)"
        click "$sheet" 235 320
        line="$(wait_window 自由曲線 "$before")"
        if [ -z "$line" ]; then
            fail "自由曲線で指定 opened no window captioned 自由曲線"
        else
            sleep 0.5
            shot "$line" freeline
            convert "$shots/freeline.png" "$work/freeline.ppm"
            picture="$(python3 "$work/teal.py" "$work/freeline.ppm")"
            if [ -z "$picture" ]; then
                fail "自由曲線 shows no picture"
                xdotool key --window "$line" Escape
            else
                # The teal band is the picture's first quarter.
                read -r cx cy _ <<<"$picture"
                cx=$((cx + 90))
                drag "$line" $((cx - 40)) $((cy - 40)) $((cx + 20)) $((cy - 50)) \
                    $((cx + 60)) $((cy - 10)) $((cx + 50)) $((cy + 40)) $((cx)) $((cy + 50)) \
                    $((cx - 50)) $((cy + 20)) $((cx - 45)) $((cy - 30))
                shot "$line" freeline-drawn
                eval "$(xdotool getwindowgeometry --shell "$line")"
                # OK, the first button beside the drawing area.
                click "$line" $((WIDTH - 52)) 22
                sleep 0.5
                xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$line" &&
                    { fail "OK left 自由曲線 open"; xdotool key --window "$line" Escape; }
                shot "$sheet" frame-freeline
                [ "$(count "$shots/frame-freeline.png" pale)" -gt 100 ] ||
                    fail "the free line did not cut the preview"
            fi
        fi
        # OK, left of キャンセル and 適用: the photo on the page takes the cut, the border and
        # the frame, and most of its teal band is gone.
        eval "$(xdotool getwindowgeometry --shell "$sheet")"
        click "$sheet" $((WIDTH - 237)) $((HEIGHT - 19))
        closed=0
        for _ in $(seq 1 12); do
            xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$sheet" ||
                { closed=1; break; }
            sleep 0.25
        done
        if [ "$closed" = 1 ]; then
            sleep 1
            import -window root "$shots/photo-after.png" 2>/dev/null || true
            teal="$(count "$shots/pasted.png" teal)"
            left="$(count "$shots/photo-after.png" teal)"
            [ "$left" -lt $((teal / 2)) ] || fail "the photo was not cut by OK ($teal, $left)"
        else
            fail "the sheet is still open after OK"
            xdotool key --window "$sheet" Escape
        fi
    fi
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
    echo "picture_shape_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_shape_pages: 枠, 型抜き and 自由曲線 of the pasted picture took the pointer's clicks and drags"
