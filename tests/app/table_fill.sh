#!/usr/bin/env bash
# A table's cells filled as a user fills them, on a virtual X display under a window manager:
# 図形 ▸ 表罫線, then 「セルを塗りつぶす」 clicked on its text and on its box and given Space, each
# turning it over as seen on the screen; its 色 button's picker gives green, OK, and a click on
# the page places the table, whose cells show green. Argument: the program. Screenshots stay in
# $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
shots="${VX_SCREENSHOTS:-$work/shots}"
mkdir -p "$shots"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" table_fill
start_desktop_program "$work/design.mv1"

# The fill box and its text, and the fill's 色 button, in the sheet's client area.
box="41 110"; text="95 110"; swatch="285 110"
# Whether the fill box shows its tick: dark pixels inside its frame, screenshot as the name.
ticked() {
    shot_window "$sheet" "$1"
    [ "$(convert "$shots/$1.png" -crop 9x9+37+106 +repage -threshold 50% -negate \
        -format "%[fx:round(mean*w*h)]" info:)" -gt 4 ]
}
# Pixels of pure green in the screenshot of the name.
greens() {
    convert "$shots/$1.png" -fill black +opaque "#00FF00" -fill white -opaque "#00FF00" \
        -format "%[fx:round(mean*w*h)]" info:
}

if ! sheet="$(open_window 表罫線 alt+o g)"; then
    fail "図形 ▸ 表罫線 opened no sheet"
    quit_desktop_program
fi
sleep 0.5
ticked empty && fail "the fill box of a new table is ticked"
# Each action turns the box over; the state it should show after it.
for step in "text:on" "box:off" "box:on" "space:off" "space:on"; do
    action="${step%:*}"; want="${step#*:}"
    case "$action" in
    text) click "$sheet" $text ;;
    box) click "$sheet" $box ;;
    space) xdotool key space; sleep "$click_pause" ;;
    esac
    if ticked "$action-$want"; then shown=on; else shown=off; fi
    [ "$shown" = "$want" ] || fail "$action left the fill box $shown, not $want"
done

before="$(windows)"
click "$sheet" $swatch
picker=""
for _ in $(seq 1 40); do
    for w in $(windows); do
        case " $before " in *" $w "*) continue ;; esac
        picker="$w"
    done
    [ -n "$picker" ] && break
    sleep 0.25
done
if [ -z "$picker" ]; then
    fail "the fill's 色 button opened no colour picker"
else
    sleep 1
    # Pure green: the second row's twelfth colour.
    eval "$(settled_geometry "$picker")"
    xdotool mousemove $((X + 171)) $((Y + 27)) click 1
    sleep "$click_pause"
    gone "$picker" || fail "a colour clicked left the colour picker open"
fi
eval "$(settled_geometry "$sheet")"
click "$sheet" $((WIDTH - 126)) $((HEIGHT - 19))
gone "$sheet" || { fail "the sheet stayed open after OK"; xdotool key Escape; }
# The new table is placed where the page is clicked.
click "$main" 664 524
sleep 1
shot_window "$main" placed
[ "$(greens placed)" -gt 5000 ] || fail "the table's cells are not filled green on the page"

[ "$failures" -eq 0 ] &&
    echo "table_fill: the fill box turned over at each click and Space, and the cells show the fill"
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "table_fill: $status failure(s)" >&2
    exit 1
fi
echo "table_fill: a table made with its cells filled shows them filled"
