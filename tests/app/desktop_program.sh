# Sourced by the app test scripts inside their virtual display, with the script's name for
# messages: the checks' failures, the program's start under the window manager and its end, and
# the actions of desktop_actions.sh.
desktop_test="$1"
source "$VX_APP_TEST_DIR/desktop_actions.sh"
source "$VX_APP_TEST_DIR/program_watch.sh" "$1"

# A check that failed: its message, and one more for the session's exit status.
failures=0
fail() { echo "$desktop_test: $*" >&2; failures=$((failures + 1)); }

# Starts the window manager and waits until it manages the screen (it has told the number of
# desktops), so that the program's first window is framed and placed by it. A window manager
# that ends by itself before that is started once more; its messages are shown when it fails.
# Sets wm.
start_window_manager() {
    local attempt deadline=$((SECONDS + 60))
    for attempt in 1 2; do
        openbox --sm-disable >/dev/null 2>"$work/window-manager.log" &
        wm=$!
        until xdotool get_num_desktops >/dev/null 2>&1; do
            if [ "$SECONDS" -ge "$deadline" ]; then
                break 2
            fi
            kill -0 "$wm" 2>/dev/null || continue 2
            sleep 0.2
        done
        return 0
    done
    echo "$desktop_test: the window manager did not take the screen (attempt $attempt):" >&2
    cat "$work/window-manager.log" >&2
    return 1
}
# Starts the window manager, then the program on the design, and waits for the program's first
# window. Sets wm, pid and main; the program's output goes to "$work/program.log". Ends the
# session (exit 2) when no window comes up, with the program's stacks when it stuck.
start_desktop_program() {
    start_window_manager || exit 2
    "$program" "$1" >"$work/program.log" 2>&1 &
    pid=$!
    main="$(first_window "$pid" "window of the program started on $1")" || {
        sed -n '1,40p' "$work/program.log" >&2
        kill "$wm"
        exit 2
    }
    sleep 3
}
# Quits through ファイル ▸ 終了, answering いいえ when the program asks to keep the changes, and
# ends the session with the number of failed checks.
quit_desktop_program() {
    menu alt+f x
    sleep 2
    if kill -0 "$pid" 2>/dev/null; then
        xdotool key n
    fi
    wait "$pid"
    kill "$wm" 2>/dev/null
    exit "$failures"
}
# Another program offers the PNG file on the X clipboard; a click into the middle of the main
# window, then Ctrl+V pastes it.
paste_picture() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xclip -selection clipboard -t image/png -i "$1" &
    sleep 1
    eval "$(settled_geometry "$main")"
    click "$main" $((WIDTH / 2)) $((HEIGHT / 2))
    xdotool key ctrl+v
    sleep 3
}
# 挿入 ▸ 文字 as a user makes a text: the word typed into the text settings sheet, then OK.
# False after a failed check when no sheet opened.
insert_text() {
    local sheet
    sheet="$(open_window "文字の設定" alt+i m)" || { fail "挿入 ▸ 文字 opened no text settings"; return 1; }
    sleep 0.5
    xdotool type --delay 80 "$1"
    eval "$(settled_geometry "$sheet")"
    click "$sheet" $((WIDTH - 7 - 81 - 37)) $((HEIGHT - 7 - 11))
    gone "$sheet" || { fail "the text settings stayed open after OK"; xdotool key Escape; }
}
# The test pictures and the colour finder of pictures.py.
pictures() { python3 "$VX_APP_TEST_DIR/pictures.py" "$@"; }
# Pastes four coloured bands, the first a teal no label of the sample design shows, and finds
# that band on the screen, photographed as "pasted": sets pasted_at to the middle of the band
# and its size ("x y n"). False after a failed check when the picture is not there.
paste_bands() {
    pictures bands "$work/bands.png"
    paste_picture "$work/bands.png"
    shot pasted
    pasted_at="$(pictures find "$shots/pasted.png" teal)"
    [ -n "$pasted_at" ] || { fail "the pasted picture is not on the screen"; return 1; }
}
# プロパティ by a double click on the pasted band: sets sheet to the image sheet it opens. False
# after a failed check when none came.
open_pasted_sheet() {
    local before x y
    before="$(windows)"
    read -r x y _ <<<"$pasted_at"
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
    sheet="$(wait_window イメージ "$before")" ||
        { fail "a double click on the pasted picture opened no sheet captioned イメージ"; return 1; }
}
