#!/usr/bin/env bash
# The app scripts' window places (tests/app/program_watch.sh and desktop_actions.sh) against a
# stand-in display: a window at rest gives its place and takes the click there; a window that
# never comes to rest, and one that is gone, are told on standard error, leave no earlier
# window's place in force and take no click. Argument: the folder of the app scripts.
set -uo pipefail
app="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/windows"

# The display: each window is a file holding its place; a window whose file says "moving" is
# somewhere else at every reading; a window without a file is gone. Clicks are written down.
cat >"$work/bin/xdotool" <<'FAKE'
#!/usr/bin/env bash
case "$1" in
get_num_desktops) echo 1 ;;
getwindowgeometry)
    file="$VX_WINDOWS/$3"
    [ -f "$file" ] || exit 1
    if [ "$(cat "$file")" = moving ]; then
        echo "WINDOW=$3"; echo "X=$RANDOM"; echo "Y=$RANDOM"; echo "WIDTH=300"; echo "HEIGHT=200"
    else
        cat "$file"
    fi
    ;;
mousemove) echo "$*" >>"$VX_WINDOWS/clicks" ;;
esac
FAKE
cat >"$work/bin/xwininfo" <<'FAKE'
#!/usr/bin/env bash
[ -f "$VX_WINDOWS/${!#}" ] || exit 1
echo "  Parent window id: 0x400001 (has no name)"
FAKE
chmod +x "$work/bin"/*
export PATH="$work/bin:$PATH" VX_WINDOWS="$work/windows"

source "$app/program_watch.sh" settled_geometry
source "$app/desktop_actions.sh"
settle_seconds=2
click_pause=0

failures=0
fail() { echo "settled_geometry: $*" >&2; failures=$((failures + 1)); }

printf 'WINDOW=7\nX=100\nY=50\nWIDTH=300\nHEIGHT=200\n' >"$work/windows/7"
echo moving >"$work/windows/8"

# A window at rest: its place, a click at its point and a point at fractions of it.
eval "$(settled_geometry 7)" || fail "a window at rest has no place"
[ "${X:-}/${Y:-}/${WIDTH:-}/${HEIGHT:-}" = 100/50/300/200 ] || fail "the place at rest: $X/$Y"
screen_click 7 10 20 || fail "a click on a window at rest was refused"
grep -qx "mousemove 110 70 click 1" "$work/windows/clicks" ||
    fail "the click did not land at the window's point: $(cat "$work/windows/clicks")"
[ "$(fraction_of 7 0.5 0.25)" = "150 50" ] || fail "the point at half and a quarter"

# A window that is gone, and one that never comes to rest, after the first one's place was read.
for w in 9 8; do
    rm -f "$work/windows/clicks"
    eval "$(settled_geometry 7)"
    place="$(settled_geometry "$w" 2>"$work/told")" && fail "window $w was given a place"
    # As the scripts take a place.
    eval "$place"
    [ -z "${X+set}" ] || fail "window $w left the earlier window's place in force (X=$X)"
    reason="is gone"
    [ "$w" = 8 ] && reason="did not come to rest within 2 s"
    grep -qx "settled_geometry: window $w $reason" "$work/told" ||
        fail "window $w was not told as $reason: $(cat "$work/told")"
    screen_click "$w" 10 20 2>/dev/null && fail "a click on window $w was taken"
    sheet_button "$w" 1 2>/dev/null && fail "a sheet button of window $w was clicked"
    fraction_of "$w" 0.5 0.5 >/dev/null 2>&1 && fail "window $w has a point at fractions"
    [ ! -s "$work/windows/clicks" ] || fail "window $w took a click: $(cat "$work/windows/clicks")"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "settled_geometry: a window at rest is clicked at its place; one moving or gone is told and left alone"
