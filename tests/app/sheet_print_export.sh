#!/usr/bin/env bash
# Prints and saves as pictures on a virtual X display under a window manager, with the pointer
# where a user uses it: in the sheet view 印刷 brings the print sheet, a click on 印刷開始 prints
# the sheet through the printer the program chose (the CUPS PDF queue, or the PDF file printer,
# which asks for its file) with the progress dialog up, and the PDF that comes out has the
# sheet's one A4 page (and from the file printer the design's Japanese title); 他形式で保存 in
# the sheet view and in the block editor brings the save dialog, a click on 保存 after typing a
# name and a resolution writes the picture, which is read back at its size. With
# VX_SCREENSHOT_DIR set the screens are kept there. Argument: the program.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.mv1"
queue_out="${VX_CUPS_OUT:-/tmp/vexarin-cups-pdf}"

status=0
run_on_display "$queue_out" <<'EOF' || status=$?
set -uo pipefail
program="$1"; work="$2"; queue_out="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" sheet_print_export
start_desktop_program "$work/design.mv1"
shots="${VX_SCREENSHOT_DIR:-}"
gone_tries=40
# Width and height of a picture file.
size_of() { identify -format "%w %h" "$1" 2>/dev/null; }
# Waits until the picture the program writes reads as the size (a minute at the most): the save
# dialog closes before the picture is written out. False when it did not.
size_becomes() {
    local deadline=$((SECONDS + 60))
    until [ "$(size_of "$1")" = "$2" ] || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.25
    done
    [ "$(size_of "$1")" = "$2" ]
}
# The save dialog of 他形式で保存: a name typed, the resolution field clicked and typed, 保存
# clicked; the dialog must close.
save_picture() {
    local view="$1" path="$2" dpi="$3" before dialog
    before="$(windows)"
    menu alt+f t
    dialog="$(wait_window 他形式で保存 "$before")" || { fail "$view: 他形式で保存 brought no dialog"; return 1; }
    sleep 0.5
    xdotool type --delay 20 "$path"
    screen_click_fraction "$dialog" 0.263 0.886
    xdotool key ctrl+a
    xdotool type --delay 20 "$dpi"
    shot "save-dialog-$view"
    screen_click_fraction "$dialog" 0.909 0.743
    shot "save-dialog-$view-after"
    gone "$dialog" || { fail "$view: the save dialog stayed open after 保存"; xdotool key --window "$dialog" Escape; return 1; }
    return 0
}

# The sheet view; 印刷 from its menu.
menu ctrl+w
sleep 2
shot sheet-view
before="$(windows)"
ls "$queue_out" 2>/dev/null | sort >"$work/queue-before"
menu alt+f p
sheet="$(wait_window 印刷 "$before")" || { fail "印刷 brought no print sheet"; sheet=""; }
if [ -n "$sheet" ]; then
    sleep 1
    shot print-sheet
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$sheet" ] || fail "the print sheet has not the focus"
    eval "$(settled_geometry "$sheet")"
    # 印刷開始 is the third button from the right of the sheet's row, 93 pixels apart.
    before="$(windows)"
    screen_click "$sheet" $((WIDTH - 238)) $((HEIGHT - 39))
    # The PDF file printer asks for its file, a queue does not; the progress dialog is up while
    # the job prints. The job's PDF: the file asked for, or a new one in the queue's folder.
    asked=""
    progress=""
    pdf=""
    for _ in $(seq 1 480); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $before " in *" $w "*) continue ;; esac
            case "$(xdotool getwindowname "$w" 2>/dev/null)" in
            出力ファイル名)
                if [ -z "$asked" ]; then
                    asked="$w"
                    sleep 0.5
                    # Typed over the name the question proposes.
                    xdotool key ctrl+a
                    xdotool type --delay 20 "$work/printed.pdf"
                    xdotool key Return
                fi
                ;;
            Vexarin)
                [ -z "$progress" ] && { progress="$w"; shot printing-progress; }
                ;;
            esac
        done
        if [ -n "$asked" ]; then
            [ -s "$work/printed.pdf" ] && pdf="$work/printed.pdf"
        else
            for f in $(ls "$queue_out" 2>/dev/null | sort | comm -13 "$work/queue-before" -); do
                pdf="$queue_out/$f"
            done
        fi
        [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && break
        pdf=""
        sleep 0.25
    done
    visible "$sheet" && fail "the print sheet stayed open after 印刷開始"
    # A short job may be over before the dialog is seen: its screenshot is kept when it is.
    [ -n "$progress" ] || echo "sheet_print_export: the job ended before its progress dialog was seen"
    if [ -z "$pdf" ]; then
        fail "the job wrote no PDF"
    else
        pages="$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
        [ "$pages" = "1" ] || fail "the sheet printed $pages pages, not 1"
        pdfinfo "$pdf" | grep -q "^Page size:.*(A4)" || fail "the page is not A4: $(pdfinfo "$pdf" | grep "^Page size")"
        # The file printer's PDF carries the job's name, the design's title, as Unicode.
        if [ -n "$asked" ]; then
            title="$(pdfinfo -enc UTF-8 "$pdf" | sed -n 's/^Title: *//p')"
            [ "$title" = "無題" ] || fail "the PDF's title is '$title', not the design's 無題"
        fi
        echo "sheet_print_export: 印刷開始 printed one A4 page ($pdf)"
        [ -z "$asked" ] && rm -f "$pdf"
    fi
fi

# An A4 sheet at 50 dpi is 413 by 585 pixels.
if save_picture sheet "$work/sheet.bmp" 50; then
    size_becomes "$work/sheet.bmp" "413 585" ||
        fail "the sheet's picture is $(size_of "$work/sheet.bmp"), not 413 585"
    echo "sheet_print_export: the sheet view saved its sheet as a picture"
fi

# The block editor saves its block, a label of 91 by 55 mm: 358 by 217 pixels at 100 dpi.
menu ctrl+q
sleep 2
shot block-editor
if save_picture block "$work/block.jpg" 100; then
    size_becomes "$work/block.jpg" "358 217" ||
        fail "the block's picture is $(size_of "$work/block.jpg"), not 358 217"
    echo "sheet_print_export: the block editor saved its block as a picture"
fi

menu alt+f x
sleep 2
# Quitting may ask to keep changes: the design is left as it was.
if kill -0 "$pid" 2>/dev/null; then
    xdotool key n
fi
# Qt unloads its printing plugin, and with it the system's message bus library, before the
# leak checker runs at exit: that library's one cache then has no module to be suppressed by.
# Any other leak or error still fails.
only_bus_cache_leaks() {
    python3 - "$1" <<'PY'
import re, sys
log = open(sys.argv[1], errors="replace").read()
reports = re.split(r"\n(?=(?:Direct|Indirect) leak of)", log)[1:]
ok = bool(reports) and "ERROR: AddressSanitizer" not in log and "runtime error" not in log
ok = ok and all("libdbus-1.so" in r.split("\n")[2] for r in reports)
sys.exit(0 if ok else 1)
PY
}
wait "$pid" || only_bus_cache_leaks "$work/program.log" || fail "the program ended with an error"
kill "$wm" 2>/dev/null
exit $((failures > 0))
EOF
if [ "$status" -ne 0 ]; then
    echo "sheet_print_export: failed" >&2
    sed -n '1,40p' "$work/program.log" >&2 || true
    exit 1
fi
