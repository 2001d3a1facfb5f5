#!/usr/bin/env bash
# A design named on the command line, started five times on a maximised window under a window
# manager: once the screen has settled, the zoom in the status bar, both rulers, the object
# list and the editing area look exactly as they do after the same design is opened again from
# the recent-file list of the ファイル menu, everything selected before the open (which clears
# the selection, so that the comparison shows the open happened). Every other start names the
# design by its bare name from its own folder; the title and the recent-file list then show it
# as well, the list with its full path. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$0")/../fixtures/browser/designs/名刺10面.zn5" "$work/名刺.zn5"
# The window comes up maximised, as it was left.
ini="$work/.config/HALVEK CORPORATION/Vexarin.ini"
mkdir -p "$(dirname "$ini")"
printf '[Settings]\r\nWindowsPosition=0,3,-1,-1,-1,-1,100,100,900,700\r\n' >"$ini"

status=0
run_on_display <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"
source "$VX_APP_TEST_DIR/desktop_program.sh" startup_design
shots="${VX_SCREENSHOT_DIR:-}"
ini="$work/.config/HALVEK CORPORATION/Vexarin.ini"
start_window_manager
# The parts of the 1280 x 1024 screen that a maximised main window shows them in, as crop
# geometries: what each start is checked for.
regions=(
    "zoom in the status bar:100x22+1030+1000"
    "horizontal ruler:1150x18+120+138"
    "vertical ruler:26x820+102+160"
    "object list:140x800+1125+165"
    "editing area:900x780+140+170"
)
# Copies the screen into the work folder as $1.png once two screenshots half a second apart
# agree (the program has painted what it had to), waiting up to 30 s; false when it never
# settled.
settled() {
    local previous="$work/settle-a.png" current="$work/settle-b.png"
    import -window root "$previous" 2>/dev/null
    for _ in $(seq 1 60); do
        sleep 0.5
        import -window root "$current" 2>/dev/null
        if [ "$(compare -metric AE "$previous" "$current" null: 2>&1)" = "0" ]; then
            cp "$current" "$work/$1.png"
            [ -z "$shots" ] || cp "$current" "$shots/$1.png"
            return 0
        fi
        mv "$current" "$previous"
    done
    cp "$previous" "$work/$1.png"
    return 1
}
# The number of pixels that differ between the screenshots $1 and $2 in the crop geometry $3.
region_difference() {
    convert "$work/$1.png" -crop "$3" +repage "$work/region-a.png"
    convert "$work/$2.png" -crop "$3" +repage "$work/region-b.png"
    compare -metric AE "$work/region-a.png" "$work/region-b.png" null: 2>&1
}
# Fails for each region where the screenshots $1 and $2 differ, naming the start ($3).
same_regions() {
    local region differing
    for region in "${regions[@]}"; do
        differing="$(region_difference "$1" "$2" "${region#*:}")"
        [ "$differing" = "0" ] ||
            fail "$3: the ${region%%:*} differs from an open from the menu ($differing pixels)"
    done
}
# True when the screenshots $1 and $2 differ in any region.
some_region_differs() {
    local region
    for region in "${regions[@]}"; do
        [ "$(region_difference "$1" "$2" "${region#*:}")" = "0" ] || return 0
    done
    return 1
}

for run in 1 2 3 4 5; do
    # Odd starts name the design by its full path, even ones by its bare name from its folder.
    if [ $((run % 2)) -eq 1 ]; then
        "$program" "$work/名刺.zn5" >>"$work/program.log" 2>&1 &
        pid=$!
        how="start $run (full path)"
    else
        (cd "$work" && exec "$program" 名刺.zn5 >>"$work/program.log" 2>&1) &
        pid=$!
        how="start $run (bare name)"
    fi
    # The pointer stays off the window, so that nothing it hovers changes the screen.
    xdotool mousemove 0 0
    if ! main="$(wait_window "名刺.zn5 - Vexarin" "" 240)"; then
        fail "$how: no main window titled 名刺.zn5 - Vexarin"
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        continue
    fi
    settled "start-$run" || fail "$how: the screen never settled"
    # Everything selected first, which an open clears: the start's screen seen again after the
    # open from the menu shows that the design was opened again, not that the keys were lost.
    menu ctrl+a
    settled "selected-$run" || fail "$how: the screen never settled after Ctrl+A"
    some_region_differs "start-$run" "selected-$run" ||
        fail "$how: Ctrl+A selected nothing, so an open from the menu could not be told apart"
    # The same design opened again through ファイル ▸ 1, the recent-file list's first entry.
    menu alt+f 1
    settled "menu-$run" || fail "$how: the screen never settled after the open from the menu"
    same_regions "start-$run" "menu-$run" "$how"
    menu alt+f x
    sleep 1
    if kill -0 "$pid" 2>/dev/null; then
        xdotool key n
    fi
    wait "$pid" || fail "$how: the program ended with status $?"
    if [ $((run % 2)) -eq 0 ] &&
        ! tr -d '\r' <"$ini" | grep -qxF "File1=$work/名刺.zn5"; then
        fail "$how: the recent-file list does not hold the design's full path:" \
            "$(grep -A2 "Recent File List" "$ini")"
    fi
done
kill "$wm" 2>/dev/null
exit "$failures"
EOF
if [ "$status" -ne 0 ]; then
    echo "startup_design: $status failure(s)" >&2
    sed -n '1,40p' "$work/program.log" >&2 || true
    exit 1
fi
echo "startup_design: five starts with a design showed it as an open from the menu does"
