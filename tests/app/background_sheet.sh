#!/usr/bin/env bash
# The background sheet of a CD label on a virtual X display under a window manager, with the
# pointer as a user works: a new design on a CD/DVD label sheet, 挿入 ▸ 背景を選択 and the
# browser's details; on 塗り色 a gradient with a style cell and a colour sample; on 枠線 a frame
# switched on, made a pattern, widened with the up-down and given a cross hatch; 背景確認; then a
# picture from the background album and its イメージ調整 sheet with its cut-out tab, and OK. The
# cell must then show the picture. Each tab is photographed into the folder given as second
# argument (a temporary one when none is given). Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work/shots}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" background_sheet
click_pause=0.8
gone_tries=40
start_window_manager || exit 2
"$program" >"$work/program.log" 2>&1 &
pid=$!
# The program's visible window with exactly this title, once it is there and at rest. The
# search is asked again and again: a window closing while xdotool looks at it ends that search
# with an error.
window() {
    local w
    for _ in $(seq 1 80); do
        w="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)"
        [ -n "$w" ] && settled_geometry "$w" >/dev/null && { echo "$w"; return 0; }
        sleep 0.5
    done
}
# The colour of a point of a window's client area, as "r,g,b".
colour_at() {
    eval "$(settled_geometry "$1")"
    import -window root -crop "1x1+$((X + $2))+$((Y + $3))" txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p' | head -n 1
}
finish() {
    kill "$pid" 2>/dev/null
    kill "$wm" 2>/dev/null
    exit "$failures"
}

main="$(first_window "$pid" "main window 無題 - Vexarin" "無題 - Vexarin")"
opening="$(window Vexarin)"
[ -n "$main" ] && [ -n "$opening" ] || { fail "the program did not come up"; finish; }
sleep 1
# 新規作成, the maker エーワン and its last sheet, the CD/DVD labels.
click "$opening" 87 164
paper="$(window 用紙の設定)"
[ -n "$paper" ] || { fail "新規作成 opened no paper selection"; finish; }
sleep 0.5
click "$paper" 32 57
click "$paper" 60 269
xdotool key End
sleep 0.5
click "$paper" 448 378
gone "$paper" || fail "the paper selection stayed open after OK"
sleep 1

# 挿入 ▸ 背景を選択, and the details of the background browser with nothing chosen.
click "$main" 276 8
click "$main" 325 97
browser="$(window " 背景の選択 ")"
[ -n "$browser" ] || { fail "背景を選択 opened no background browser"; finish; }
sleep 0.5
click "$browser" 640 140
sheet="$(window 背景の詳細設定)"
[ -n "$sheet" ] || { fail "the browser's details opened no background sheet"; finish; }
sleep 1

# 塗り色: グラデーション, the second style cell and the fourth colour sample.
click "$sheet" 35 76
click "$sheet" 79 140
click "$sheet" 128 207
shot fill_tab
# 枠線: the frame on, a pattern, 1.4 mm wider, and the fifth hatch from the combo.
click "$sheet" 103 20
click "$sheet" 28 46
click "$sheet" 165 99
for _ in $(seq 1 14); do
    xdotool mousemove --window "$sheet" 441 276 click 1
    sleep 0.15
done
click "$sheet" 190 189
xdotool key Down Down Down Down Return
sleep 0.8
shot frame_tab
# 背景確認: the label with its gradient and its frame.
click "$sheet" 171 20
sleep 1
shot check_tab
visible "$sheet" ||
    fail "a click on the background sheet's tabs closed it"

# 塗り色 again: a picture from the background album, a stronger blurred edge, イメージ調整.
click "$sheet" 40 20
click "$sheet" 113 58
click "$sheet" 83 110
pictures="$(window " イメージの選択 ")"
if [ -n "$pictures" ]; then
    sleep 0.5
    click "$pictures" 98 72
    sleep 1.5
    click "$pictures" 303 307
    click "$pictures" 640 42
    gone "$pictures" || fail "the picture browser stayed open after OK"
    click "$sheet" 470 318
    click "$sheet" 470 318
    click "$sheet" 213 110
    adjust="$(window イメージ調整)"
    if [ -n "$adjust" ]; then
        sleep 0.5
        click "$adjust" 102 20
        shot image_sheet
        # OK stands left of キャンセル and 適用 at the sheet's bottom right, whatever the size
        # its largest page gives the sheet.
        sheet_button "$adjust" 3
        gone "$adjust" || fail "the image sheet stayed open after OK"
    else
        fail "イメージ調整 opened no image sheet"
    fi
    click "$sheet" 171 20
    sleep 1
    shot check_tab_picture
    # The middle of the preview shows the green picture.
    eval "$(settled_geometry "$sheet")"
    IFS=, read -r r g b <<<"$(colour_at "$sheet" $((WIDTH / 2)) $((HEIGHT / 2 - 20)))"
    [ "${g:-0}" -gt 150 ] && [ "${r:-255}" -lt 230 ] ||
        fail "the preview does not show the chosen picture ($r,$g,$b)"
else
    fail "イメージの選択 opened no picture browser"
fi

# OK: the cell takes the background.
eval "$(settled_geometry "$sheet")"
click "$sheet" $((WIDTH - 143)) $((HEIGHT - 19))
gone "$sheet" || fail "the background sheet stayed open after OK"
sleep 1
shot design
IFS=, read -r r g b <<<"$(colour_at "$main" 480 300)"
[ "${g:-0}" -gt 150 ] && [ "${r:-255}" -lt 230 ] ||
    fail "the CD label does not show the picture after OK ($r,$g,$b)"
[ "$failures" -eq 0 ] &&
    echo "background_sheet: the three tabs and the image sheet clicked, the label shows its background"
finish
EOF2
if [ "$status" -ne 0 ]; then
    echo "background_sheet: $status failure(s)" >&2
    exit 1
fi
echo "background_sheet: the background sheet reached from 挿入 ▸ 背景を選択 and used with the pointer"
