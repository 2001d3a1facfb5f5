#!/usr/bin/env bash
# The trimming page as a user reaches it, on a virtual X display under a window manager: a heart
# from 図形部品 is placed, a double click opens its sheet, 塗り色 takes a picture from the
# background album, and "イメージ調整" opens the image sheet on its 切り抜き page, where the
# crop is dragged with the pointer and OK is clicked. Argument: the program. Screenshots stay in
# $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work}"
mkdir -p "$shots"

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
fail() { echo "picture_cut_pages: $*" >&2; failures=$((failures + 1)); }
failures=0
source "$VX_APP_TEST_DIR/desktop_program.sh"
start_desktop_program picture_cut_pages "$work/design.mv1"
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
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 1; }
at() { xdotool mousemove "$1" "$2" click 1; sleep 1; }
shot() { import -window "$1" "$shots/$2.png" 2>/dev/null || true; }

# 図形 ▸ 図形部品: the heart, placed and opened by a double click.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
before="$(windows)"
at 317 85
at 345 439
if ! palette="$(wait_window "図形部品の選択" "$before")"; then
    fail "図形 ▸ 図形部品 opened no palette"
else
    click "$palette" 237 51
    click "$palette" 412 32
    at 800 560
    before="$(windows)"
    xdotool mousemove 800 560 click --repeat 2 --delay 80 1
    if ! sheet="$(wait_window "図形部品" "$before")"; then
        fail "a double click on the heart opened no sheet"
    else
        # 塗り色 ▸ イメージ ▸ イメージの選択: the patterned photo of the background album.
        click "$sheet" 80 20
        click "$sheet" 36 89
        before="$(windows)"
        click "$sheet" 220 73
        if ! browser="$(wait_window " イメージの選択 " "$before")"; then
            fail "イメージの選択 opened no picture browser"
        else
            click "$browser" 99 72
            sleep 2
            click "$browser" 302 307
            click "$browser" 640 42
            gone "$browser" || fail "the picture browser stayed open after OK"
        fi
        shot "$sheet" figure_fill_picture
        before="$(windows)"
        click "$sheet" 220 122
        if ! image="$(wait_window "イメージ調整" "$before")"; then
            fail "イメージ調整 opened no image sheet"
        else
            sleep 0.5
            shot "$image" trimming
            # The crop dragged down and right by the pointer.
            xdotool mousemove --window "$image" 245 173 mousedown 1
            sleep 0.3
            xdotool mousemove --window "$image" 270 183
            sleep 0.3
            xdotool mousemove --window "$image" 300 193
            sleep 0.5
            shot "$image" trimming_dragging
            xdotool mouseup 1
            sleep 1
            shot "$image" trimming_moved
            differ="$(compare -metric AE "$shots/trimming.png" "$shots/trimming_moved.png" \
                null: 2>&1 || true)"
            [ "${differ%% *}" -gt 1000 ] 2>/dev/null ||
                fail "the drag left the trimming page's preview as it was ($differ)"
            click "$image" 257 371
            gone "$image" || fail "the image sheet stayed open after OK"
            shot "$sheet" figure_fill_trimmed
            echo "picture_cut_pages: the trimming page was reached and its crop dragged"
        fi
        click "$sheet" 548 432
        gone "$sheet" || { fail "the figure sheet stayed open after キャンセル"; xdotool key Escape; }
    fi
fi

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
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
    echo "picture_cut_pages: $status failure(s)" >&2
    exit 1
fi
echo "picture_cut_pages: the trimming page reached from a figure's fill and clicked by the pointer"
