# Sourced by the app test scripts inside their virtual display: starts the window manager, then
# the program on the design, and waits for the program's first window. Sets wm, pid and main;
# the program's output goes to "$work/program.log". Arguments: the script's name for messages,
# the design. Ends the session (exit 2) when no window comes up.
start_desktop_program() {
    local name="$1" design="$2"
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 2
    "$program" "$design" >"$work/program.log" 2>&1 &
    pid=$!
    main=""
    for _ in $(seq 1 240); do
        main="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)"
        [ -n "$main" ] && break
        sleep 0.5
    done
    [ -n "$main" ] || { echo "$name: no window" >&2; kill "$pid" "$wm"; exit 2; }
    sleep 3
}
