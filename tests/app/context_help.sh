#!/usr/bin/env bash
# Context help on a virtual X display under a window manager, as a user asks for it: F1 in the
# resolution field of 他形式で保存 shows the field's pop-up hanging from its lower-left corner,
# and Escape there cancels the dialog;
# Shift+F1 turns the pointer into the help pointer, and a click on the block editor then opens
# the manual at its section on the window through the desktop's opener (here a stand-in on PATH
# that notes what it is given); Escape leaves help mode without opening anything. With
# VX_SCREENSHOT_DIR set the screens and the pointer's pictures are kept there.
# グリッドの設定, opened from the 表示 menu: its ヘルプ clicked with the pointer, and F1 in it,
# open the manual at its section on the grid, and the dialog stays open. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$VX_OPENED"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" VX_OPENED="$work/opened"

status=0
run_on_display <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"
source "$VX_APP_TEST_DIR/desktop_program.sh" context_help
start_desktop_program "$work/design.mv1"
shots="${VX_SCREENSHOT_DIR:-}"
pointer_dir="${shots:-$work}"
# The digest of the pointer's picture, kept under the name.
pointer() { pictures cursor "$pointer_dir/$1.png"; }
# Waits until the pointer's picture, kept under the name, is (with "is") or is no longer (with
# "left") the one of the digest; false when it did not within 20 s. Sets shape to the last one.
wait_pointer() {
    local deadline=$((SECONDS + 20))
    while :; do
        shape="$(pointer "$1")"
        case "$2" in
        is) [ "$shape" = "$3" ] && return 0 ;;
        left) [ -n "$shape" ] && [ "$shape" != "$3" ] && return 0 ;;
        esac
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.25
    done
}
opened_count() { [ -f "$VX_OPENED" ] && wc -l <"$VX_OPENED" || echo 0; }
# Waits until the opener has been run the number of times and none of its runs is still
# going, so that the count holds; false when fewer came within 20 s.
wait_opened() {
    local deadline=$((SECONDS + 20))
    until [ "$(opened_count)" -ge "$1" ] && ! pgrep -f "$work/bin/xdg-open" >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.25
    done
}
# The window that came up beside those before, printed once it is there; false when none came
# within 20 s.
new_window() {
    local deadline=$((SECONDS + 20)) w
    while [ "$SECONDS" -lt "$deadline" ]; do
        for w in $(windows); do
            case " $1 " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
        done
        sleep 0.25
    done
    return 1
}

# Opens 他形式で保存 from the File menu and clicks its resolution field: the dialog's window in
# $dialog (empty when none came up), the point clicked in $fx $fy.
click_resolution_field() {
    local before
    before="$(windows)"
    # The item's key goes to the File menu once the menu is up; a loaded machine opens the
    # dialog slowly the first time.
    menu alt+f
    new_window "$before" >/dev/null || { fail "Alt+F opened no File menu"; dialog=""; return 1; }
    xdotool key t
    dialog="$(wait_window 他形式で保存 "$before" 240)" ||
        { fail "他形式で保存 brought no dialog"; dialog=""; return 1; }
    sleep 0.5
    read -r fx fy <<<"$(fraction_of "$dialog" 0.263 0.886)"
    screen_click "$dialog" "$fx" "$fy"
}

# F1 in the resolution field of the save dialog.
if click_resolution_field; then
    eval "$(settled_geometry "$dialog")"
    field_x=$((X + fx)) field_y=$((Y + fy))
    before="$(windows)"
    xdotool key F1
    if ! popup="$(new_window "$before")"; then
        shot help-popup
        fail "F1 in the resolution field showed no pop-up"
    elif ! geometry="$(settled_geometry "$popup")"; then
        fail "the pop-up of F1 in the resolution field closed by itself"
    else
        shot help-popup
        eval "$geometry"
        # The pop-up hangs centred from the field's lower-left corner: its top just below the
        # point clicked in the field, its middle left of that point by less than the field.
        middle=$((X + WIDTH / 2))
        [ "$Y" -gt "$field_y" ] && [ "$Y" -lt $((field_y + 40)) ] ||
            fail "the pop-up's top is at $Y, not just below the field at $field_y"
        [ "$middle" -le "$field_x" ] && [ "$middle" -gt $((field_x - 120)) ] ||
            fail "the pop-up's middle is at $middle, not at the field's left edge (clicked at $field_x)"
        echo "context_help: F1 in the resolution field showed its pop-up (${WIDTH}x$HEIGHT at $X,$Y)"
        xdotool key Escape
        gone "$popup" || fail "the pop-up stayed after a key"
    fi
    visible "$dialog" || fail "the save dialog closed with its pop-up"
    # キャンセル, below 保存.
    read -r fx fy <<<"$(fraction_of "$dialog" 0.909 0.8145)"
    screen_click "$dialog" "$fx" "$fy"
    gone "$dialog" || { fail "the save dialog stayed after キャンセル"; shot left-open; }
fi

# Escape typed in the resolution field cancels the save dialog, as in its name field.
if click_resolution_field; then
    xdotool key Escape
    if ! gone "$dialog"; then
        fail "Escape in the resolution field left the save dialog open"
        read -r fx fy <<<"$(fraction_of "$dialog" 0.909 0.8145)"
        screen_click "$dialog" "$fx" "$fy"
    fi
fi

# Shift+F1, then a click on the block editor.
xdotool windowactivate --sync "$main" 2>/dev/null || true
read -r vx vy <<<"$(fraction_of "$main" 0.5 0.6)"
xdotool mousemove --window "$main" "$vx" "$vy"
sleep 0.5
arrow="$(pointer pointer-arrow)"
xdotool key shift+F1
xdotool mousemove --window "$main" $((vx + 5)) "$vy"
wait_pointer pointer-help left "$arrow" || fail "help mode did not change the pointer ($arrow)"
help="$shape"
shot help-mode
click "$main" "$vx" "$vy"
if ! wait_opened 1 || [ "$(opened_count)" -ne 1 ]; then
    fail "a click in help mode opened $(opened_count) things, not the manual"
else
    url="$(tail -n 1 "$VX_OPENED")"
    case "$url" in
    file:///*.html#window) echo "context_help: the click opened $url" ;;
    *) fail "the click opened '$url', not the manual at its section on the window" ;;
    esac
    # The manual's name, percent-encoded.
    case "$url" in *%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC%E3%82%BA*) ;; *) fail "'$url' is not the manual" ;; esac
fi
wait_pointer pointer-after is "$arrow" || fail "the pointer did not come back after help mode"

# Escape leaves help mode, and a click then opens nothing. What the click did shows once help
# mode, entered again, has opened the manual once more: the click came first.
xdotool key shift+F1
if ! wait_pointer pointer-help-again is "$help"; then
    fail "Shift+F1 did not enter help mode again"
else
    xdotool key Escape
    wait_pointer pointer-escaped is "$arrow" || fail "Escape did not give back the pointer"
    click "$main" "$vx" "$vy"
    xdotool key shift+F1
    wait_pointer pointer-help-last is "$help" || fail "Shift+F1 did not enter help mode after Escape"
    click "$main" "$vx" "$vy"
    if ! wait_opened 2; then
        fail "a click in help mode after Escape opened nothing"
    elif [ "$(opened_count)" -ne 2 ]; then
        fail "help mode left with Escape still opened something"
    fi
fi

# The manual opened last: its address, once the opener has run the number of times.
opened_section() {
    if ! wait_opened "$1" || [ "$(opened_count)" -ne "$1" ]; then
        echo "(opened $(opened_count) times, not $1)"
    else
        url="$(tail -n 1 "$VX_OPENED")"
        echo "${url##*#}"
    fi
}
# グリッドの設定's ヘルプ, clicked, and F1 in the dialog.
opened="$(opened_count)"
grid="$(open_window グリッドの設定 alt+v Up Return)"
if [ -z "$grid" ]; then
    fail "表示 ▸ グリッド設定 brought no dialog"
else
    sleep 0.5
    click_fraction "$grid" 0.8297 0.6207
    section="$(opened_section $((opened + 1)))"
    [ "$section" = grid ] || fail "ヘルプ in グリッドの設定 opened '$section', not the manual at the grid"
    echo "context_help: ヘルプ in グリッドの設定 opened the manual at #$section"
    visible "$grid" || fail "ヘルプ closed グリッドの設定"
    xdotool windowactivate --sync "$grid" 2>/dev/null || true
    xdotool key F1
    section="$(opened_section $((opened + 2)))"
    [ "$section" = grid ] || fail "F1 in グリッドの設定 opened '$section', not the manual at the grid"
    shot grid-help
    click_fraction "$grid" 0.8297 0.3793
    gone "$grid" || { fail "グリッドの設定 stayed after キャンセル"; xdotool key Escape; }
fi

quit_desktop_program
EOF
if [ "$status" -ne 0 ]; then
    echo "context_help: $status failure(s)" >&2
    sed -n '1,40p' "$work/program.log" >&2 || true
    exit 1
fi
echo "context_help: F1, help mode and a dialog's ヘルプ gave their help"
