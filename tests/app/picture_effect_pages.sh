#!/usr/bin/env bash
# The effect pages of the image sheet as a user reaches them, on a virtual X display under a
# window manager: a picture another program put on the X clipboard is pasted and a double click
# on it opens its image sheet. On 特殊効果 ネガティブ is clicked in the list and the preview turns
# the picture's teal to its negative; on パターンぼかし the check and "P6" are clicked and the down
# arrow moves to "P12", the preview showing the picture again; イメージ確認 shows it as the part
# draws it; キャンセル closes the sheet, and Alt+Enter on the selected picture opens it again.
# Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is set.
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

# The middle of the pixels of a screenshot near a colour and their number, as "x y n", or
# nothing. Arguments: the PPM file, red, green, blue.
cat >"$work/colour.py" <<'EOF3'
import sys
data = open(sys.argv[1], 'rb').read()
want = [int(v) for v in sys.argv[2:5]]
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
xs, ys = [], []
for y in range(height):
    for x in range(width):
        i = 3 * (y * width + x)
        if all(abs(pixels[i + c] - want[c]) <= 24 for c in range(3)):
            xs.append(x)
            ys.append(y)
if len(xs) > 20:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, len(xs))
EOF3

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "picture_effect_pages: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program picture_effect_pages "$work/design.mv1"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
# The pixels near a colour in a screenshot of a window: "x y n", or nothing.
shows() {
    import -window "$1" "$shots/$2.png" 2>/dev/null || true
    convert "$shots/$2.png" "$work/$2.ppm"
    python3 "$work/colour.py" "$work/$2.ppm" "$3" "$4" "$5"
}
count() { local n="${1##* }"; echo "${n:-0}"; }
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
close_sheet() {
    local sheet="$1" closed=0
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    # キャンセル, between OK and 適用.
    click "$sheet" $((WIDTH - 143)) $((HEIGHT - 19))
    for _ in $(seq 1 12); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$sheet" ||
            { closed=1; break; }
        sleep 0.25
    done
    [ "$closed" = 1 ] ||
        { fail "the sheet is still open after キャンセル"; xdotool key --window "$sheet" Escape; }
}

xdotool windowactivate --sync "$main" 2>/dev/null || true
xclip -selection clipboard -t image/png -i "$work/bands.png" &
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
click "$main" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool key ctrl+v
sleep 3
at="$(shows root pasted 0 160 220)"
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
        import -window "$sheet" "$shots/sheet.png" 2>/dev/null || true
        # 特殊効果: ネガティブ turns the teal band orange.
        click "$sheet" 410 20
        teal="$(shows "$sheet" filter 0 160 220)"
        click "$sheet" 60 212
        sleep 0.5
        left="$(shows "$sheet" filter-negative 0 160 220)"
        orange="$(shows "$sheet" filter-negative 255 95 35)"
        [ "$(count "$teal")" -gt 20 ] || fail "the 特殊効果 page shows no preview of the picture"
        [ "$(count "$left")" -lt "$(count "$teal")" ] && [ "$(count "$orange")" -gt 20 ] ||
            fail "ネガティブ left the preview as it was"
        # パターンぼかし: the faded preview shows no teal until a pattern is chosen.
        click "$sheet" 497 20
        faded="$(shows "$sheet" bokashi 0 160 220)"
        click "$sheet" 30 53
        click "$sheet" 269 84
        xdotool key Down
        sleep 0.7
        soft="$(shows "$sheet" bokashi-p12 0 160 220)"
        [ "$(count "$faded")" -lt 20 ] || fail "the パターンぼかし preview is not faded without a pattern"
        # The chosen button is framed blue: "P12", below "P6".
        read -r bx by _ <<<"$(shows "$sheet" bokashi-p12 0 0 255)"
        [ "${bx:-0}" -gt 245 ] && [ "$bx" -lt 295 ] && [ "${by:-0}" -gt 104 ] && [ "$by" -lt 138 ] ||
            fail "the down arrow on P6 did not choose P12"
        [ "$(count "$soft")" -gt 20 ] || fail "choosing a pattern left the preview faded"
        # イメージ確認 shows the picture as the part draws it, still negative.
        # The tab strip's right arrow, twice, brings the tab into view.
        click "$sheet" 585 18
        click "$sheet" 585 18
        click "$sheet" 565 20
        checked="$(shows "$sheet" check 255 95 35)"
        [ "$(count "$checked")" -gt 20 ] || fail "the イメージ確認 page shows no picture"
        close_sheet "$sheet"
        echo "picture_effect_pages: the 特殊効果, パターンぼかし and イメージ確認 pages took their clicks"
    fi
    # Alt+Enter on the picture, still selected, opens the sheet again.
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " ")"
    xdotool key alt+Return
    sheet="$(wait_sheet イメージ "$before")"
    if [ -z "$sheet" ]; then
        fail "Alt+Enter on the pasted picture opened no sheet captioned イメージ"
    else
        sleep 0.5
        import -window "$sheet" "$shots/alt-enter.png" 2>/dev/null || true
        close_sheet "$sheet"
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
    echo "picture_effect_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_effect_pages: the pasted picture's effect pages were reached and clicked by the pointer"
