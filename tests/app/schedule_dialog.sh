#!/usr/bin/env bash
# The schedule editor as a user reaches it on a virtual X display under a window manager:
# 挿入 ▸ 予定表(&Y)... opens it with the focus; a click on a day, a memo typed and a mark
# clicked make an entry; 予定表の管理 opens the schedule list and its 追加(&A) the name entry,
# each closed again by its キャンセル; a name added there and chosen with OK is edited and,
# after OK, the program's current schedule, written with its memo; a second opening closed by
# キャンセル leaves the file as it was. With VX_SCREENSHOT_DIR set, the
# dialogs are photographed there. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "${VX_SCREENSHOT_DIR:-}" <<'EOF_SESSION' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" schedule_dialog
start_desktop_program "$work/design.mv1"
open_schedule() { open_window 予定表 alt+i y; }
schedule_file() { find "$work/.local/share" -name "$1.sdl" | head -n 1; }

dialog="$(open_schedule)" || { fail "挿入 ▸ 予定表 opened no window titled 予定表"; kill "$pid" "$wm"; exit "$failures"; }
sleep 0.5
[ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] || fail "予定表 has not the focus"
[ -n "$(schedule_file 0001)" ] || fail "the first opening wrote no schedule file"
shot schedule-opened
click_fraction "$dialog" 0.330 0.468 # a day of the month grid's fourth week
click_fraction "$dialog" 0.757 0.092 # the memo
xdotool type --delay 80 "party"
sleep 0.5
click_fraction "$dialog" 0.651 0.352 # the second mark
shot schedule-edited

before="$(windows)"
click_fraction "$dialog" 0.620 0.767 # 予定表の管理
if files="$(wait_window ファイルの編集 "$before")"; then
    sleep 0.5
    shot schedule-list
    before="$(windows)"
    click_fraction "$files" 0.849 0.556 # 追加(&A)
    if name="$(wait_window スケジュール名入力 "$before")"; then
        sleep 0.5
        shot schedule-name
        click_fraction "$name" 0.849 0.689 # キャンセル
        gone "$name" || { fail "スケジュール名入力 stayed after キャンセル"; xdotool key --window "$name" Escape; }
    else
        fail "追加 opened no name dialog"
    fi
    click_fraction "$files" 0.849 0.218 # キャンセル
    gone "$files" || { fail "ファイルの編集 stayed after キャンセル"; xdotool key --window "$files" Escape; }
else
    fail "予定表の管理 opened no schedule list"
fi
grep -aq party "$(schedule_file 0001)" || fail "the schedule was not written before the list opened"

# A new schedule named through 追加 and chosen with OK is the one edited, and after OK the
# program's current schedule.
before="$(windows)"
click_fraction "$dialog" 0.620 0.767 # 予定表の管理
if files="$(wait_window ファイルの編集 "$before")"; then
    sleep 0.5
    before="$(windows)"
    click_fraction "$files" 0.849 0.556 # 追加(&A)
    if name="$(wait_window スケジュール名入力 "$before")"; then
        sleep 0.5
        xdotool type --delay 80 "work"
        click_fraction "$name" 0.849 0.311 # OK
        gone "$name" || { fail "スケジュール名入力 stayed after OK"; xdotool key --window "$name" Escape; }
    else
        fail "追加 opened no name dialog the second time"
    fi
    click_fraction "$files" 0.849 0.099 # OK
    gone "$files" || { fail "ファイルの編集 stayed after OK"; xdotool key --window "$files" Escape; }
else
    fail "予定表の管理 opened no schedule list the second time"
fi
click_fraction "$dialog" 0.330 0.468
click_fraction "$dialog" 0.757 0.092
xdotool type --delay 80 "meeting"
sleep 0.5
click_fraction "$dialog" 0.644 0.949 # OK
gone "$dialog" || { fail "予定表 stayed after OK"; xdotool key --window "$dialog" Escape; }
shot schedule-closed
[ -n "$(schedule_file 0002)" ] && grep -aq meeting "$(schedule_file 0002)" ||
    fail "OK did not write the new schedule"
grep -q "^Calendar=work" "$work/.config"/*/Vexarin.ini 2>/dev/null ||
    fail "the new schedule did not become the current one"
written="$(od -An -tx1 "$(schedule_file 0002)")"

if dialog="$(open_schedule)"; then
    sleep 0.5
    click_fraction "$dialog" 0.757 0.092
    xdotool key ctrl+a
    xdotool type --delay 80 "changed"
    click_fraction "$dialog" 0.781 0.949 # キャンセル
    gone "$dialog" || { fail "予定表 stayed after キャンセル"; xdotool key --window "$dialog" Escape; }
    [ "$(od -An -tx1 "$(schedule_file 0002)")" = "$written" ] || fail "キャンセル changed the schedule file"
else
    fail "the second opening showed no 予定表"
fi

quit_desktop_program
EOF_SESSION
if [ "$status" -ne 0 ]; then
    echo "schedule_dialog: $status failure(s)" >&2
    exit 1
fi
echo "schedule_dialog: the schedule editor, its list and its name dialog opened and closed by the pointer"
