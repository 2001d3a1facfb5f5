#!/usr/bin/env bash
# The material picker from the 挿入 menu and the hot bar on a virtual X display under a window
# manager, as a user does, with the pointer: a picture from the illustration albums placed and
# its image sheet opened with プロパティ; a frame's details sheet sending the user back to the
# frame browser with 枠選択; the background browser's details opening the background sheet with
# its three tabs. Each window is photographed into the folder given as second argument (a
# temporary one when none is given). Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
shots="${2:-$work/shots}"
mkdir -p "$shots"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" material_picker
start_desktop_program "$work/design.mv1"
click_pause=1
# The browser's column of buttons, in its client area: OK, キャンセル, then 枠なし or 背景なし and
# the details button.
browser_ok() { click "$1" 640 42; }
browser_cancel() { click "$1" 640 74; }
browser_details() { click "$1" 640 140; }

# イメージ: a picture of the spring album (its group 季節 opened first) placed in the design.
if browser="$(open_window " イメージの選択 " alt+i i)"; then
    click "$browser" 51 71
    click "$browser" 115 88
    sleep 2
    click "$browser" 300 129
    shot illustration_browser
    browser_ok "$browser"
    gone "$browser" || fail "the illustration browser stayed open after OK"
    echo "material_picker: a picture chosen in イメージの選択 and placed"
else
    fail "イメージ opened no illustration browser"
fi

# プロパティ on the placed picture: its image sheet, a click on its second tab, キャンセル.
if sheet="$(open_window "イメージ" alt+Return)"; then
    click "$sheet" 60 20
    visible "$sheet" || fail "a click on the image sheet's tab closed it"
    shot image_sheet
    sheet_button "$sheet" 2
    gone "$sheet" || fail "the image sheet stayed open after キャンセル"
    echo "material_picker: the placed picture's image sheet opened from プロパティ"
else
    fail "プロパティ opened no image sheet for the placed picture"
fi

# 枠: a decorative frame's details, whose 枠選択 brings the frame browser back.
if browser="$(open_window "枠の選択" alt+i w)"; then
    shot frame_browser
    click "$browser" 97 88
    sleep 2
    click "$browser" 300 129
    before="$(windows)"
    browser_details "$browser"
    if sheet="$(wait_window "枠の詳細設定" "$before")"; then
        shot frame_details
        before="$(windows)"
        sheet_button "$sheet" 4
        if again="$(wait_window "枠の選択" "$before")"; then
            shot frame_browser_again
            browser_cancel "$again"
            gone "$again" || fail "the frame browser stayed open after キャンセル"
            echo "material_picker: 枠選択 in 枠の詳細設定 brought the frame browser back"
        else
            fail "枠選択 did not bring the frame browser back"
        fi
    else
        fail "the frame browser's details opened no 枠の詳細設定"
    fi
else
    fail "枠 opened no frame browser"
fi

# 背景を選択 from the hot bar: the details with nothing chosen open the background sheet.
before="$(windows)"
click "$main" 406 46
if browser="$(wait_window " 背景の選択 " "$before")"; then
    shot background_browser
    before="$(windows)"
    browser_details "$browser"
    if sheet="$(wait_window "背景の詳細設定" "$before")"; then
        click "$sheet" 90 20
        visible "$sheet" || fail "a click on the background sheet's tab closed it"
        shot background_details
        sheet_button "$sheet" 1
        gone "$sheet" || fail "the background sheet stayed open after キャンセル"
        echo "material_picker: the hot bar's 背景 button led to 背景の詳細設定"
    else
        fail "the background browser's details opened no 背景の詳細設定"
    fi
else
    fail "the hot bar's 背景 button opened no background browser"
fi

# Quitting asks to keep the placed picture: the design is left as it was.
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "material_picker: $status failure(s)" >&2
    exit 1
fi
echo "material_picker: every picker and sheet reached from the menus and the hot bar"
