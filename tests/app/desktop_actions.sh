# The pointer, keys, windows and screenshots of the app test scripts' sessions on the virtual
# display, sourced by desktop_program.sh. They work on the program of pid and its main window;
# screenshots go to the folder in shots, and none are taken while it is empty. A window's place
# is read once it has come to rest (settled_geometry of program_watch.sh).

# How long a click waits for the program to answer; a script whose windows are slower to
# answer waits longer.
click_pause=0.7
# How many quarter seconds gone waits for a window to close.
gone_tries=12

# The program's visible windows, as one line of ids.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr "\n" " "; }
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# The window of the program with this title that was not among the windows before, waited for
# 20 s or the number of quarter seconds given, and then until it is framed and at rest, so that
# a point of it is clicked where it stays; false when none came.
wait_window() {
    local title="$1" before="$2" w
    for _ in $(seq 1 "${3:-80}"); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $before " in *" $w "*) continue ;; esac
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] &&
                settled_geometry "$w" >/dev/null && { echo "$w"; return 0; }
        done
        sleep 0.25
    done
    return 1
}
# Waits for the window to close; false when it stays.
gone() {
    for _ in $(seq 1 "$gone_tries"); do
        visible "$1" || return 0
        sleep 0.25
    done
    return 1
}
# Keys pressed one after another in the main window, as a user goes through its menus.
menu() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.5
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.4
    done
}
# The window of the title that the keys open from the main window; false when none came.
open_window() {
    local title="$1" before
    shift
    before="$(windows)"
    menu "$@"
    wait_window "$title" "$before"
}

# A click at a point of the window's client area, with the left button or the one given.
click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep "$click_pause"; }
# Sets X, Y, WIDTH and HEIGHT to the window's place once it is at rest; false, with the reason
# told, when it never comes to rest or is gone.
place_of() {
    local place
    place="$(settled_geometry "$1")" || { eval "$place"; return 1; }
    eval "$place"
}
# A click at a point of the window's client area, placed on the screen from the window's place:
# the pointer relative to a managed window would be off by its frame. False, and no click, when
# the window has no place.
screen_click() {
    place_of "$1" || return 1
    xdotool mousemove "$((X + $2))" "$((Y + $3))" click 1
    sleep 0.3
}
# A click at a point of the screen, with the left button or the one given.
at() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep "$click_pause"; }
# A menu of the main window's bar, then one of its items, both clicked at their places on the
# screen (x y each).
menu_item() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.5
    at "$1" "$2"
    at "$3" "$4"
}
# The point at fractions (x, y) of the window's client area, as "x y"; false when the window
# has no place.
fraction_of() {
    place_of "$1" || return 1
    awk -v w="$WIDTH" -v h="$HEIGHT" -v fx="$2" -v fy="$3" 'BEGIN { printf "%d %d", w * fx, h * fy }'
}
# A click at fractions (x, y) of the window's client area; false, and no click, when the window
# has no place.
click_fraction() {
    local x y point
    point="$(fraction_of "$1" "$2" "$3")" || return 1
    read -r x y <<<"$point"
    click "$1" "$x" "$y"
}
# A click at fractions (x, y) of the window's client area, placed on the screen.
screen_click_fraction() {
    local x y point
    point="$(fraction_of "$1" "$2" "$3")" || return 1
    read -r x y <<<"$point"
    screen_click "$1" "$x" "$y"
}
# A sheet's button, counted from the right end of its row (1: the last one); false, and no
# click, when the sheet has no place.
sheet_button() {
    place_of "$1" || return 1
    click "$1" $((WIDTH - 50 - ($2 - 1) * 93)) $((HEIGHT - 18))
}
# A drag with the left button from a point of the window's client area through the points
# that follow (x y each).
drag() {
    local w="$1"
    xdotool mousemove --window "$w" "$2" "$3" mousedown 1
    sleep 0.3
    shift 3
    while [ "$#" -ge 2 ]; do
        xdotool mousemove --window "$w" "$1" "$2"
        sleep 0.2
        shift 2
    done
    xdotool mouseup 1
    sleep 0.8
}

# A screenshot of the screen under the name.
shot() { [ -z "${shots:-}" ] || import -window root "$shots/$1.png" 2>/dev/null || true; }
# A picture of one of the program's windows into the file; false when none was taken.
# ImageMagick's import, given a window that is not shown (one closed a moment before), waits for
# it to show while it holds the X server grabbed, which stops every client of the display, the
# program too: a window is only taken while it is shown, and import is stopped should the window
# close in between.
window_picture() { visible "$1" && timeout 20 import -window "$1" "$2" 2>/dev/null; }
# A screenshot of one window under the name.
shot_window() { [ -z "${shots:-}" ] || window_picture "$1" "$shots/$2.png" || true; }
