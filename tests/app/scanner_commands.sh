#!/usr/bin/env bash
# The scanner's two commands on a virtual X display under a window manager, as a user gives
# them, with SANE's "test" backend as the only scanner (a configuration folder of the run's
# own): ファイル ▸ 環境設定 ▸ TWAIN設定 shows the source chooser and takes a click on 選択;
# 挿入 ▸ TWAIN入力 shows the scan dialog, whose キャンセル makes nothing and says nothing, and
# whose 取り込み makes a picture that a click puts down and a save keeps. With VX_SCREENSHOT_DIR
# set, the chooser and the scan dialog are photographed into it. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
mkdir -p "$work/sane"
printf 'test\n' >"$work/sane/dll.conf"
printf '%s\n' "number_of_devices 2" "mode Color" "depth 8" 'test-picture "Color pattern"' \
    "resolution 50.0" >"$work/sane/test.conf"
export SANE_CONFIG_DIR="$work/sane"
shots="${VX_SCREENSHOT_DIR:-}"

status=0
run_on_display "$shots" <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" scanner_commands
start_desktop_program "$work/design.mv1"
gone_tries=40
# The ids of the program's windows beside the main one and the dialog given.
others() { windows | tr " " "\n" | grep -vx -e "$main" -e "${1:-}" -e "" || true; }

# ファイル ▸ 環境設定 ▸ TWAIN設定: the chooser lists the test backend's devices; 選択 closes it.
chooser="$(open_window ソースの選択 alt+f e t)"
if [ -z "$chooser" ]; then
    fail "TWAIN設定 brought no source chooser"
    xdotool key Escape Escape
else
    sleep 0.5
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$chooser" ] || fail "the chooser has not the focus"
    shot source-chooser
    click_fraction "$chooser" 0.8559 0.2632
    gone "$chooser" || { fail "the chooser stayed open after 選択"; xdotool key --window "$chooser" Escape; }
    echo "scanner_commands: TWAIN設定 showed the source chooser and 選択 closed it"
fi

# 挿入 ▸ TWAIN入力, seventh item of the menu: キャンセル makes nothing and says nothing.
scan="$(open_window スキャナ alt+i Down Down Down Down Down Down Return)"
if [ -z "$scan" ]; then
    fail "TWAIN入力 brought no scan dialog"
    xdotool key Escape Escape
else
    sleep 0.5
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$scan" ] || fail "the scan dialog has not the focus"
    shot scan-dialog
    click_fraction "$scan" 0.8559 0.7258
    gone "$scan" || fail "the scan dialog stayed open after キャンセル"
    sleep 1
    [ -z "$(others)" ] || fail "a cancelled scan left a window: $(others)"
    echo "scanner_commands: キャンセル closed the scan dialog without a message"
fi

# 取り込み scans; the picture follows the pointer until a click on the sheet puts it down.
scan="$(open_window スキャナ alt+i Down Down Down Down Down Down Return)"
if [ -z "$scan" ]; then
    fail "TWAIN入力 brought no scan dialog the second time"
else
    sleep 0.5
    click_fraction "$scan" 0.8559 0.4355
    gone "$scan" || fail "the scan dialog stayed open after 取り込み"
    sleep 1
    [ -z "$(others)" ] || { shot scan-message; fail "the scan brought a window: $(others)"; }
    click_fraction "$main" 0.5 0.55
    sleep 1
    shot scanned-picture
    # The design is saved under a new name: a picture in it makes the file far larger.
    before="$(windows)"
    xdotool key ctrl+s
    save=""
    for _ in $(seq 1 40); do
        save="$(windows | tr " " "\n" | grep -vx -e "" $(printf -- "-e %s " $before) | head -n 1 || true)"
        [ -n "$save" ] && break
        sleep 0.25
    done
    if [ -z "$save" ]; then
        fail "Ctrl+S brought no save dialog for the untitled design"
    else
        sleep 1
        xdotool type --delay 20 "$work/scanned.mv1"
        xdotool key Return
        gone "$save" || fail "the save dialog stayed open"
        sleep 2
    fi
    size="$(stat -c %s "$work/scanned.mv1" 2>/dev/null || echo 0)"
    design_size="$(stat -c %s "$work/design.mv1")"
    [ "$size" -gt "$((design_size + 10000))" ] ||
        fail "the saved design holds no scanned picture ($design_size -> $size bytes)"
    echo "scanner_commands: 取り込み made a picture the design keeps ($design_size -> $size bytes)"
fi

quit_desktop_program
EOF
if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/program.log" >&2
    echo "scanner_commands: $status failure(s)" >&2
    exit 1
fi
echo "scanner_commands: both scanner commands worked as a user gives them"
