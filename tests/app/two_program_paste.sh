#!/usr/bin/env bash
# Copies every part of a design in one running program and pastes them into a second one through
# the X clipboard, on a virtual display, with the keys a user presses. The second program's
# screen must stay as it was after a paste from an empty clipboard, change after the paste of
# the copied parts, and the changed design must make it ask to save when it is closed.
# Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
for name in source target; do
    cp "$(dirname "$program")/sample2010.mv1" "$work/$name.mv1"
done

# The number of pixels that differ between two dumps of the virtual screen, or with --lit the
# number of pixels of one dump that are not black.
cat >"$work/differ.py" <<'EOF'
import struct, sys
a = open(sys.argv[1], 'rb').read()
size = struct.unpack('>I', a[:4])[0] + struct.unpack('>I', a[76:80])[0] * 12
bpp = struct.unpack('>I', a[44:48])[0] // 8
pa = a[size:]
if sys.argv[2] == '--lit':
    # The pixels that are not black.
    black = bytes(bpp)
    print(sum(1 for i in range(0, len(pa), bpp) if pa[i:i + bpp] != black))
    sys.exit()
pb = open(sys.argv[2], 'rb').read()[size:]
print(sum(1 for i in range(0, min(len(pa), len(pb)), bpp) if pa[i:i + bpp] != pb[i:i + bpp]))
EOF

status=0
display_options=(-fbdir "$work")
run_on_display <<'EOF_SESSION' || status=$?
    program="$1"; work="$2"
    source "$VX_APP_TEST_DIR/program_watch.sh" paste
    # The keys go to the window that holds the input focus; without a window manager nothing
    # gives it to a new window or raises it, so each program is raised and given the focus
    # before its keys are pressed.
    bring() {
        xdotool windowraise "$1" 2>/dev/null || true
        xdotool windowfocus --sync "$1" 2>/dev/null || true
        sleep 0.5
    }
    keys() {
        for key in "$@"; do
            xdotool key "$key"
            sleep 1
        done
    }
    shot() { cp "$work/Xvfb_screen0" "$work/$1.xwd"; }
    changed() { python3 "$work/differ.py" "$work/$1.xwd" "$work/$2.xwd"; }
    # Waits until the screen stays the same for a second, then keeps it as the name.
    settle() {
        shot "$1"
        for _ in $(seq 1 60); do
            sleep 1
            shot settle_next
            [ "$(changed "$1" settle_next)" -eq 0 ] && return 0
            shot "$1"
        done
        return 1
    }
    # Waits until the screen differs from the named one in more than n pixels.
    changes_from() {
        for _ in $(seq 1 30); do
            shot now
            [ "$(changed "$1" now)" -gt "$2" ] && return 0
            sleep 1
        done
        return 1
    }

    # Starts the program on the design of the name and waits for its settled window; sets
    # pid and window.
    # A window is mapped before it is painted, and a loaded machine can leave it black for
    # longer than settle waits: the screen must first be mostly painted.
    painted() {
        for _ in $(seq 1 60); do
            shot now
            [ "$(python3 "$work/differ.py" "$work/now.xwd" --lit)" -gt 500000 ] && return 0
            sleep 1
        done
        return 1
    }
    start() {
        "$program" "$work/$1.mv1" &
        pid=$!
        window="$(first_window "$pid" "window of the $1 program")" || exit 2
        bring "$window"
        painted || { echo "paste: the $1 window was not painted" >&2; exit 2; }
        settle "$1_start"
    }

    start target
    target=$pid
    target_window=$window
    keys ctrl+v
    settle target_empty_paste
    if [ "$(changed target_start target_empty_paste)" -gt 0 ]; then
        echo "paste: a paste from an empty clipboard changed the screen" >&2
        exit 3
    fi

    start source
    source_pid=$pid
    keys ctrl+a ctrl+c
    settle source_copied

    bring "$target_window"
    settle target_again
    keys ctrl+v
    if ! changes_from target_again 2000; then
        echo "paste: the parts copied in the first program did not arrive in the second" >&2
        exit 4
    fi

    keys alt+f x
    # The question whether to save is a second window of the program.
    question=""
    for _ in $(seq 1 30); do
        kill -0 "$target" 2>/dev/null || break
        question="$(xdotool search --onlyvisible --pid "$target" 2>/dev/null | grep -v "^$target_window\$" | head -n 1 || true)"
        [ -n "$question" ] && break
        sleep 1
    done
    if [ -z "$question" ]; then
        echo "paste: the second program closed without asking to save the pasted parts" >&2
        exit 5
    fi
    # "いいえ": the program closes without saving.
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key n
    wait "$target" || { echo "paste: the second program ended badly" >&2; exit 6; }
    kill "$source_pid"
    wait "$source_pid" || true
EOF_SESSION
if [ "$status" -ne 0 ]; then
    echo "paste: failed with status $status" >&2
    exit 1
fi
echo "paste: the parts copied in one program were pasted into a second one"
