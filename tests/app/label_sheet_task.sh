#!/usr/bin/env bash
# A new user's whole task on a virtual display under a window manager, with the pointer where a
# user uses it: a new design on a 12-label address sheet chosen by clicks; a text typed into
# 挿入 ▸ 文字 and taken with a click on OK (an "é" typed after it is refused: the code page has
# no form for it); a barcode placed with a click; a rectangle drawn by a drag; year and month
# labels dragged into place; a PNG with transparent corners pasted from another program. The
# design is saved, the program quit through its menu and started again on the saved file,
# which is printed to the PDF file printer twice: as pictures (the program's default) and
# straight onto the page. The PDFs must hold every label's barcode (zbarimg), the texts
# (pdftotext, from the page printed straight) and the picture's corners white where it is
# transparent, on both pages. Prints the wall time and the number of clicks and keys. Argument:
# the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"

# A red disc on a transparent ground, 200 x 120 pixels.
python3 "$VX_APP_TEST_DIR/pictures.py" disc "$work/disc.png"

# The discs on a page rendered as PPM: each must show white, not black, at the corners of its
# picture (the picture is twice as wide as the disc and 1.2 times as high). Prints how many
# discs it found.
cat >"$work/discs.py" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    start = at
    while not data[at:at + 1].isspace():
        at += 1
    fields.append(data[start:at])
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def rgb(x, y):
    i = (y * width + x) * 3
    return pixels[i], pixels[i + 1], pixels[i + 2]
step = 3
red = set()
for y in range(0, height, step):
    for x in range(0, width, step):
        r, g, b = rgb(x, y)
        if r > 200 and g < 80 and b < 80:
            red.add((x // step, y // step))
# Discs: groups of red cells that touch.
discs, seen = [], set()
for cell in red:
    if cell in seen:
        continue
    group, todo = [], [cell]
    seen.add(cell)
    while todo:
        cx, cy = todo.pop()
        group.append((cx, cy))
        for n in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
            if n in red and n not in seen:
                seen.add(n)
                todo.append(n)
    if len(group) > 20:
        discs.append(group)
for group in discs:
    xs = [c[0] * step for c in group]
    ys = [c[1] * step for c in group]
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    cx, cy = (left + right) // 2, (top + bottom) // 2
    dx, dy = int((right - left) * 0.9), int((bottom - top) * 0.5)
    for x, y in ((cx - dx, cy - dy), (cx + dx, cy - dy), (cx - dx, cy + dy), (cx + dx, cy + dy)):
        if min(rgb(x, y)) < 200:
            print('a transparent corner is', rgb(x, y), 'at', x, y)
            sys.exit(1)
print(len(discs))
EOF

# A step that fails says which one it was.
set -E
trap 'echo "label_sheet_task: line $LINENO: $BASH_COMMAND failed" >&2' ERR
start=$(date +%s)
status=0
run_on_display <<'EOS' || status=$?
set -euo pipefail
program="$1"; work="$2"
clicks=0; keys=0
source "$VX_APP_TEST_DIR/program_watch.sh" label_sheet_task
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null' EXIT
sleep 1
fail() {
    echo "label_sheet_task: $*" >&2
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
        echo "label_sheet_task: the program is no longer running; its last words:" >&2
        tail -n 20 "$work/program.log" >&2 || true
    fi
    import -window root "$work/failed.png" 2>/dev/null || true
    exit 3
}
# A step that fails says which one it was, and where the step was taken.
set -E
trap 'fail "session line $LINENO (from ${BASH_LINENO[*]}): $BASH_COMMAND failed"' ERR
# The program's visible window with exactly this title, once it is there and at rest, so that
# clicks land where it stays; a sanitized program reopening a design on a loaded machine can
# take most of a minute. The search is asked again and again: a window closing while xdotool
# looks at it ends that search with an error.
window() {
    local w
    for _ in $(seq 1 180); do
        w="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1 ||
            true)"
        [ -n "$w" ] && settled_geometry "$w" >/dev/null && { echo "$w"; return 0; }
        sleep 0.5
    done
}
wait_window() {
    local w
    w="$(window "$1")"
    [ -n "$w" ] || fail "no window $1"
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    echo "$w"
}
# Waits for the window to close.
closed() {
    for _ in $(seq 1 80); do
        xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.25
    done
    fail "$1 stays open"
}
# A click at a point of a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; clicks=$((clicks + 1)); sleep 0.4; }
# A drag with the left button between two points of a window's client area.
drag() {
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    xdotool mousemove --window "$1" $((($2 + $4) / 2)) $((($3 + $5) / 2))
    xdotool mousemove --window "$1" "$4" "$5" mouseup 1
    clicks=$((clicks + 1))
    sleep 0.5
}
key() { xdotool key "$@"; keys=$((keys + $#)); sleep 0.3; }
# Characters outside the keyboard's map are typed through a remapped key: slowly.
type_text() { xdotool type --delay 120 "$1"; keys=$((keys + ${#1})); sleep 0.3; }
# Japanese text arrives as a user's input method hands it over: the whole converted text at
# once. Typed key by key through remapped keys the application can miss a kanji when the
# keyboard map changes under it, so the text is committed through the clipboard and pasted.
enter_text() {
    printf %s "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    key ctrl+v
}
# What the focused text box holds, copied out of it through the clipboard; the caret goes back
# to the end.
box_text() {
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o 2>/dev/null || true
    xdotool key ctrl+End
}
# Waits until the focused text box holds exactly the text.
wait_box_text() {
    local held=""
    for _ in $(seq 1 20); do
        held="$(box_text)"
        [ "$held" = "$1" ] && return 0
        sleep 0.5
    done
    fail "the text box holds \"$held\" instead of \"$1\""
}
# A menu of the main window's bar, then one of its items (points of the main window).
menu() { click "$main" "$1" 8; click "$main" "$2" "$3"; }
file_menu() { menu 40 "$@"; }
insert_menu() { menu 276 "$@"; }
# Starts the program with the arguments and waits for its main window of the title: sets pid and
# main.
start_program() {
    local title="$1"
    shift
    "$program" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
    main="$(first_window "$pid" "main window $title" "$title")" || fail "the program did not start"
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    sleep 0.5
}
# The PDF file printer is the last of the printers; the file name it asks for is typed over the
# name it proposes.
print_to() {
    file_menu 60 162
    local sheet setup ask
    sheet="$(wait_window 印刷)"
    click "$sheet" 50 521
    setup="$(wait_window プリンタの設定)"
    click "$setup" 260 38
    key End Return
    click "$setup" 277 341
    closed プリンタの設定
    click "$sheet" 406 521
    ask="$(wait_window 出力ファイル名)"
    # The question proposes the design's name; the path typed replaces it.
    sleep 0.5
    [ "$(box_text)" = labels.pdf ] || fail "the file question proposes \"$(box_text)\", not labels.pdf"
    key ctrl+a
    type_text "$1"
    key Return
    for _ in $(seq 1 120); do
        [ -s "$1" ] && ! xdotool search --all --onlyvisible --pid "$pid" --name "^印刷$" >/dev/null &&
            break
        sleep 0.25
    done
    [ -s "$1" ] || fail "no PDF $1"
    sleep 1
}

start_program "無題 - Vexarin"
opening="$(wait_window Vexarin)"
sleep 1
# The opening dialog's style names no minimise or maximise box: its hints ask for neither
# (Motif decorations 0x20 and 0x40), and the window manager offers no maximising.
if command -v xprop >/dev/null; then
    decorations="$(xprop -id "$opening" _MOTIF_WM_HINTS | awk -F'[=,]' '{ print $4 }')"
    [ $((decorations & 0x60)) -eq 0 ] || fail "the opening dialog asks for a box it has not"
    ! xprop -id "$opening" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
        fail "the opening dialog can be maximised"
fi
# 新規作成 (the first picture button), and the 12-label address sheet of the second maker.
click "$opening" 87 164
paper="$(wait_window 用紙の設定)"
click "$paper" 32 57
click "$paper" 60 282
click "$paper" 448 378
closed 用紙の設定
sleep 1

# A text typed into 挿入 ▸ 文字, taken with a click on OK.
insert_menu 296 29
sheet="$(wait_window 文字の設定)"
click "$sheet" 150 130
enter_text "山田 Taro"
wait_box_text "山田 Taro"
# A character the code page lacks is refused where it is typed.
type_text "é"
wait_box_text "山田 Taro"
click "$sheet" 440 345
closed 文字の設定

# A barcode 1.2 cm high, placed with a click at the label's right.
insert_menu 320 187
sheet="$(wait_window ﾊﾞｰｺｰﾄﾞ)"
click "$sheet" 345 72
type_text 490123456789
click "$sheet" 170 215
key ctrl+a
type_text 1.20
click "$sheet" 363 352
closed ﾊﾞｰｺｰﾄﾞ
click "$main" 673 564

# A rectangle drawn by a drag at the label's left.
click "$main" 47 256
drag "$main" 165 514 304 624

# The year 2030 with its 年, dragged to the top right; 7月, dragged to the top left.
insert_menu 288 277
sheet="$(wait_window 年の設定)"
click "$sheet" 48 72
key ctrl+a
type_text 2030
click "$sheet" 45 194
click "$sheet" 346 345
closed 年の設定
drag "$main" 458 462 704 336
insert_menu 288 299
sheet="$(wait_window 月の設定)"
click "$sheet" 185 100
click "$sheet" 100 181
click "$sheet" 346 345
closed 月の設定
drag "$main" 473 462 180 335

# Another program offers the picture as a PNG; it is pasted and dragged between the rectangle
# and the barcode.
xclip -selection clipboard -t image/png -i "$work/disc.png" &
sleep 0.5
click "$main" 416 567
key ctrl+v
sleep 1
drag "$main" 507 473 416 577
import -window root "$work/designed.png" 2>/dev/null || true

# Saved under a typed name, then quit through the file menu.
key ctrl+s
wait_window 名前を付けて保存 >/dev/null
key ctrl+a
type_text "$work/labels.zn5"
key Return
closed 名前を付けて保存
wait_file "$work/labels.zn5" || fail "the design was not saved"
file_menu 55 277
wait "$pid" || fail "the program ended with an error"

# Started again on the saved design and printed to the PDF file printer: first as pictures,
# then, after 環境設定 turns ビットマップにして印刷する off, straight onto the page.
start_program "labels.zn5 - Vexarin" "$work/labels.zn5"
sleep 1
print_to "$work/pictures.pdf"
click "$main" 40 8
click "$main" 60 229
sleep 0.5
click "$main" 290 229
sheet="$(wait_window 環境設定)"
click "$sheet" 26 287
click "$sheet" 305 411
closed 環境設定
print_to "$work/straight.pdf"
file_menu 55 277
wait "$pid" || fail "the program ended with an error"
echo "label_sheet_task: $clicks clicks, $keys keys"
EOS
# VX_KEEP_RUN names a folder that gets the screenshots, PDFs and the program's log.
keep() { [ -n "${VX_KEEP_RUN:-}" ] && cp "$work"/*.png "$work"/*.pdf "$work"/*.log "$VX_KEEP_RUN" 2>/dev/null; true; }
trap 'keep; rm -rf "$work"' EXIT
if [ "$status" -ne 0 ]; then
    echo "label_sheet_task: failed with status $status" >&2
    exit 1
fi
wall=$(($(date +%s) - start))

# Every label's barcode reads, on both pages. The decoder reports a code once per picture, so
# each label of the address sheet (86.4 x 42.3 mm at these corners) is read on its own.
for pdf in pictures straight; do
    codes=0 missed=""
    for left in 17.35 106.25; do
        for top in 21.6 63.9 106.2 148.5 190.8 233.1; do
            read -r x y w h < <(awk -v l="$left" -v t="$top" 'BEGIN {
                k = 300 / 25.4
                printf "%d %d %d %d\n", (l - 2) * k, (t - 2) * k, 90.4 * k, 46.3 * k }')
            pdftoppm -r 300 -gray -x "$x" -y "$y" -W "$w" -H "$h" -singlefile -png \
                "$work/$pdf.pdf" "$work/label"
            if [ "$(zbarimg --quiet --raw "$work/label.png" 2>/dev/null)" = 4901234567894 ]; then
                codes=$((codes + 1))
            else
                missed="$missed ($left, $top mm)"
            fi
        done
    done
    if [ "$codes" -ne 12 ]; then
        echo "label_sheet_task: $codes of 12 barcodes read on the page printed as $pdf;" \
            "none on the labels at$missed" >&2
        exit 1
    fi
done
# The texts are text on the page printed straight.
text="$(pdftotext "$work/straight.pdf" -)"
for want in "山田 Taro" "2030年" "7月"; do
    found="$({ grep -o "$want" <<<"$text" || true; } | wc -l)"
    if [ "$found" -ne 12 ]; then
        echo "label_sheet_task: \"$want\" found $found times instead of 12" >&2
        exit 1
    fi
done
if grep -q "[é?]" <<<"$text"; then
    echo "label_sheet_task: a character the code page lacks was taken or printed as ?" >&2
    exit 1
fi
# The picture's transparent corners are white on every label of both pages.
for printed in pictures straight; do
    pdftoppm -r 100 "$work/$printed.pdf" "$work/$printed"
    discs="$(python3 "$work/discs.py" "$work/$printed-1.ppm")" || {
        echo "label_sheet_task: printed $printed, $discs" >&2
        exit 1
    }
    if [ "$discs" -ne 12 ]; then
        echo "label_sheet_task: printed $printed, $discs pictures on the page instead of 12" >&2
        exit 1
    fi
done
echo "label_sheet_task: 12 labels with their texts, barcodes and transparent pictures in $wall s"
