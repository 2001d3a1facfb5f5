#!/usr/bin/env bash
# The picture pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted, a double click on
# it opens its image sheet, the 透明 tab is clicked with the pointer, the key colours are
# switched on and a colour is picked in the preview; on 色調補正 a point of the curve is dragged;
# キャンセル closes the sheet. Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it
# is set.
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

# The middle of the teal pixels of a screenshot and their number, as "x y n", or nothing.
cat >"$work/teal.py" <<'EOF3'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
xs, ys = [], []
for y in range(0, height, 2):
    for x in range(0, width, 2):
        i = 3 * (y * width + x)
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r < 30 and 140 < g < 180 and b > 200:
            xs.append(x)
            ys.append(y)
if len(xs) > 20:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, len(xs))
EOF3

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "picture_tone_pages: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program picture_tone_pages "$work/design.mv1"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
new_window() {
    local title="$1" before="$2" w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        case " $before " in *" $w "*) continue ;; esac
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
    done
    return 1
}
wait_sheet() {
    local title="$1" before="$2" sheet=""
    for _ in $(seq 1 80); do
        sheet="$(new_window "$title" "$before" || true)"
        [ -n "$sheet" ] && break
        sleep 0.25
    done
    echo "$sheet"
}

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
    before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " ")"
    read -r x y _ <<<"$at"
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
    sheet="$(wait_sheet イメージ "$before")"
    if [ -z "$sheet" ]; then
        fail "a double click on the pasted picture opened no sheet captioned イメージ"
    else
        sleep 0.5
        click "$sheet" 62 20
        import -window "$sheet" "$shots/trans.png" 2>/dev/null || true
        # 指定色を透明にする, then a click on the preview's teal band.
        click "$sheet" 30 48
        sleep 0.5
        import -window "$sheet" "$shots/trans-keys.png" 2>/dev/null || true
        convert "$shots/trans-keys.png" "$work/keys.ppm"
        band="$(python3 "$work/teal.py" "$work/keys.ppm")"
        if [ -z "$band" ]; then
            fail "the 透明 page shows no preview of the picture"
        else
            # The band turns transparent; only the swatch of the picked colour stays teal.
            read -r x y shown <<<"$band"
            click "$sheet" "$x" "$y"
            import -window "$sheet" "$shots/trans-picked.png" 2>/dev/null || true
            convert "$shots/trans-picked.png" "$work/picked.ppm"
            left="$(python3 "$work/teal.py" "$work/picked.ppm")"
            left="${left##* }"
            [ "${left:-0}" -lt $((shown / 2)) ] || fail "the picked teal still shows in the preview"
        fi
        # 色調補正: the curve's second point dragged up brightens the preview's teal band.
        click "$sheet" 210 20
        import -window "$sheet" "$shots/tone.png" 2>/dev/null || true
        convert "$shots/tone.png" "$work/tone.ppm"
        teal="$(python3 "$work/teal.py" "$work/tone.ppm")"
        xdotool mousemove --window "$sheet" 131 234 mousedown 1
        sleep 0.3
        xdotool mousemove --window "$sheet" 131 180
        sleep 0.2
        xdotool mousemove --window "$sheet" 131 120
        sleep 0.3
        xdotool mouseup 1
        sleep 0.8
        import -window "$sheet" "$shots/tone-dragged.png" 2>/dev/null || true
        convert "$shots/tone-dragged.png" "$work/dragged.ppm"
        left="$(python3 "$work/teal.py" "$work/dragged.ppm")"
        left="${left##* }"
        if [ -z "$teal" ]; then
            fail "the 色調補正 page shows no preview of the picture"
        elif [ "${left:-0}" -ge $((${teal##* } / 2)) ]; then
            fail "dragging the curve left the preview as it was"
        fi
        # キャンセル, between OK and 適用.
        eval "$(xdotool getwindowgeometry --shell "$sheet")"
        click "$sheet" $((WIDTH - 143)) $((HEIGHT - 19))
        closed=0
        for _ in $(seq 1 12); do
            xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$sheet" ||
                { closed=1; break; }
            sleep 0.25
        done
        [ "$closed" = 1 ] ||
            { fail "the sheet is still open after キャンセル"; xdotool key --window "$sheet" Escape; }
        echo "picture_tone_pages: the 透明 and 色調補正 pages of the pasted picture took their clicks"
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
    echo "picture_tone_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_tone_pages: the pasted picture's pages were reached and clicked by the pointer"
