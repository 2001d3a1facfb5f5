#!/usr/bin/env bash
# The colour picker of the text bar on a virtual X display under a window manager, with the
# pointer: it drops from the 文字色 button, a click anywhere outside it closes it and leaves the
# colour as it was, and a click on one of its colours closes it and takes that colour.
# Argument: the program. Screenshots stay in $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work/shots}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" colour_picker
start_desktop_program "$work/design.mv1"

# The 文字色 button of the text bar, in the main window's client area, and the middle of the
# colour bar under its letter.
bx=237; by=89
swatch_colour() {
    shot_window "$main" "$1"
    convert "$shots/$1.png" -format "%[pixel:p{$bx,$((by + 7))}]" info:
}
# Opens the picker from the button; its window, or false when none came.
open_picker() {
    local before w
    before="$(windows)"
    click "$main" "$bx" "$by"
    for _ in $(seq 1 40); do
        for w in $(windows); do
            case " $before " in *" $w "*) continue ;; esac
            echo "$w"
            return 0
        done
        sleep 0.25
    done
    return 1
}

before="$(swatch_colour before)"
if picker="$(open_picker)"; then
    sleep 1
    shot picker-open
    # A click on the page, outside the picker: the desktop hands it to the picker, which ends.
    click "$main" 600 700
    gone "$picker" || fail "a click outside the colour picker left it open"
    [ "$(swatch_colour outside)" = "$before" ] ||
        fail "a click outside the colour picker changed the text colour"
else
    fail "the 文字色 button opened no colour picker"
fi

if picker="$(open_picker)"; then
    sleep 1
    # The picker's first row ends in pure red.
    eval "$(settled_geometry "$picker")"
    xdotool mousemove $((X + WIDTH - 14)) $((Y + 8)) click 1
    sleep "$click_pause"
    gone "$picker" || fail "a click on a colour left the colour picker open"
    [ "$(swatch_colour chosen)" != "$before" ] ||
        fail "a colour clicked in the picker did not become the text colour"
else
    fail "the 文字色 button opened no colour picker a second time"
fi

[ "$failures" -eq 0 ] &&
    echo "colour_picker: a click outside closed the picker unchanged, a colour clicked was taken"
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "colour_picker: $status failure(s)" >&2
    exit 1
fi
echo "colour_picker: the picker closes on a click outside it and takes a colour clicked in it"
