#!/usr/bin/env bash
# The image quality, effect and fill pages as a user reaches them, on a virtual X display under
# a window manager: a picture another program put on the X clipboard is pasted and its image
# sheet opened with プロパティ; on 画質調整 セピア is clicked and the preview loses the picture's
# teal, and a contrast of 150 keeps the user on the page with one message; on 効果 影をつける
# is clicked and the preview gains the shadow; キャンセル closes the sheet. Then 挿入 ▸ 枠 and the frame browser's 枠詳細 open the frame's sheet on 色指定, where
# グラデーション recolours the preview; キャンセル closes it. Argument: the program. Screenshots
# stay in $VX_SCREENSHOTS when it is set.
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

# Counts in a screenshot, as "x y n" for the middle of the pixels of a kind and their number, or
# nothing when there are few: teal, dark (shadow) or changed against a second screenshot.
cat >"$work/count.py" <<'EOF3'
import sys
def load(path):
    data = open(path, 'rb').read()
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]
kind = sys.argv[1]
width, height, pixels = load(sys.argv[2])
other = load(sys.argv[3])[2] if kind == 'changed' else None
xs, ys = [], []
for y in range(0, height, 2):
    for x in range(0, width, 2):
        i = 3 * (y * width + x)
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if kind == 'teal':
            hit = r < 30 and 140 < g < 180 and b > 200
        elif kind == 'dark':
            hit = r < 40 and g < 40 and b < 40
        else:
            hit = abs(r - other[i]) + abs(g - other[i + 1]) + abs(b - other[i + 2]) > 60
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
fail() { echo "picture_quality_pages: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program picture_quality_pages "$work/design.mv1"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.8; }
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " "; }
wait_window() {
    local title="$1" before="$2" w
    for _ in $(seq 1 80); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $before " in *" $w "*) continue ;; esac
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && { echo "$w"; return 0; }
        done
        sleep 0.25
    done
    return 1
}
gone() {
    for _ in $(seq 1 12); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.25
    done
    return 1
}
# A screenshot of a window, kept as PNG and as PPM for counting.
shoot() {
    import -window "$1" "$shots/$2.png" 2>/dev/null || true
    convert "$shots/$2.png" "$work/$2.ppm"
}
count() { local n; n="$(python3 "$work/count.py" "$@")"; echo "${n##* }"; }
# A sheet's button, counted from the right end of its row (1: the last one).
sheet_button() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    click "$1" $((WIDTH - 50 - ($2 - 1) * 93)) $((HEIGHT - 18))
}

xdotool windowactivate --sync "$main" 2>/dev/null || true
xclip -selection clipboard -t image/png -i "$work/bands.png" &
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
click "$main" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool key ctrl+v
sleep 3
before="$(windows)"
xdotool key alt+Return
if ! sheet="$(wait_window イメージ "$before")"; then
    fail "プロパティ on the pasted picture opened no sheet captioned イメージ"
else
    sleep 0.5
    shoot "$sheet" sheet
    # 画質調整, then its セピア radio.
    click "$sheet" "${VX_BRIGHT_TAB_X:-268}" 20
    shoot "$sheet" bright
    teal="$(count teal "$work/bright.ppm")"
    click "$sheet" "${VX_SEPIA_X:-182}" "${VX_SEPIA_Y:-241}"
    shoot "$sheet" bright-sepia
    left="$(count teal "$work/bright-sepia.ppm")"
    if [ -z "$teal" ]; then
        fail "the 画質調整 page shows no preview of the picture"
    elif [ -n "$left" ]; then
        fail "セピア left the teal of the picture in the preview"
    fi
    # A contrast out of range: leaving for 効果 says so once and keeps the page.
    click "$sheet" "${VX_CONTRAST_X:-305}" "${VX_CONTRAST_Y:-102}"
    xdotool key ctrl+a
    xdotool type --delay 80 150
    before="$(windows)"
    click "$sheet" "${VX_EFFECT_TAB_X:-348}" 20
    boxes=0
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        case " $before " in *" $w "*) continue ;; esac
        boxes=$((boxes + 1))
        import -window root "$shots/contrast-message.png" 2>/dev/null || true
    done
    [ "$boxes" = 1 ] || fail "leaving with contrast 150 showed $boxes message windows, not 1"
    xdotool key Return
    sleep 1.5
    shoot "$sheet" contrast-answered
    again="$(windows)"
    [ "$again" = "$before" ] || fail "a second message came after the first was answered"
    click "$sheet" "${VX_CONTRAST_X:-305}" "${VX_CONTRAST_Y:-102}"
    xdotool key ctrl+a
    xdotool type --delay 80 0
    # 効果, then its 影をつける check.
    click "$sheet" "${VX_EFFECT_TAB_X:-348}" 20
    shoot "$sheet" effect
    dark="$(count dark "$work/effect.ppm")"
    click "$sheet" "${VX_SHADOW_X:-40}" "${VX_SHADOW_Y:-165}"
    shoot "$sheet" effect-shadow
    shadowed="$(count dark "$work/effect-shadow.ppm")"
    [ "${shadowed:-0}" -gt $((${dark:-0} + 200)) ] ||
        fail "影をつける drew no shadow in the 効果 preview"
    sheet_button "$sheet" 2
    gone "$sheet" || { fail "the image sheet stayed open after キャンセル"; xdotool key Escape; }
    echo "picture_quality_pages: 画質調整 and 効果 of the pasted picture took their clicks"
fi

# 挿入 ▸ 枠, a frame of the album and 枠詳細: the frame's sheet on 色指定.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
before="$(windows)"
xdotool key alt+i
sleep 0.4
xdotool key w
if ! browser="$(wait_window "枠の選択" "$before")"; then
    fail "枠 opened no frame browser"
else
    click "$browser" 97 88
    sleep 2
    click "$browser" 300 129
    before="$(windows)"
    click "$browser" 640 140
    if ! sheet="$(wait_window "枠の詳細設定" "$before")"; then
        fail "the frame browser's 枠詳細 opened no 枠の詳細設定"
    else
        sleep 0.5
        shoot "$sheet" color
        click "$sheet" "${VX_GRADIENT_X:-38}" "${VX_GRADIENT_Y:-104}"
        shoot "$sheet" color-gradient
        [ -n "$(python3 "$work/count.py" changed "$work/color-gradient.ppm" "$work/color.ppm")" ] ||
            fail "グラデーション changed nothing on the 色指定 page"
        sheet_button "$sheet" 2
        gone "$sheet" || { fail "the frame sheet stayed open after キャンセル"; xdotool key Escape; }
        echo "picture_quality_pages: 色指定 of a frame's details took its clicks"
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
    echo "picture_quality_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_quality_pages: the picture and frame pages were reached and clicked by the pointer"
