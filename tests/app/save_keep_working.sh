#!/usr/bin/env bash
# Saving and working on in one session, as a user does, on a virtual X display under a window
# manager: the sample design is saved with Ctrl+S, two entries of the object list are clicked
# one after the other, a text is inserted through 挿入 ▸ 文字 and OK, the design is saved again
# and the insert is undone. The program must stay alive throughout; each click chooses its
# entry and shows the part's place in the status bar; a save clears the choice; the list shows
# one entry more after the insert and as many as before after the undo. Argument: the program.
# Screenshots stay in $VX_SCREENSHOTS when it is set.
set -euo pipefail
source "$(dirname "$0")/virtual_display_run.sh" "$1"
cp "$(dirname "$program")/sample2010.mv1" "$work/design.zn5"
shots="${VX_SCREENSHOTS:-$work/shots}"
mkdir -p "$shots"

# What a screenshot shows of the object list (the rightmost white box of the screen at least
# 100 pixels wide) and of the status bar's place pane below it, as one line: the number of
# entries (each has a check box), the chosen (highlighted) entries or "-", the number of dark
# pixels of text in the place pane, the list's left edge and the middle of each entry.
cat >"$work/objects.py" <<'EOF'
import subprocess, sys
out = subprocess.run(['convert', sys.argv[1], 'ppm:-'], capture_output=True, check=True).stdout
head = out.split(maxsplit=4)
w, h, p = int(head[1]), int(head[2]), head[4]
def rgb(x, y):
    i = 3 * (y * w + x)
    return p[i], p[i + 1], p[i + 2]
WHITE = (255, 255, 255)
def grey(c):
    return max(c) - min(c) < 12 and 110 < c[0] < 215
y, x = h // 2, w - 1
left = right = None
while x > 0:
    if rgb(x, y) == WHITE:
        r = x
        while x > 0 and rgb(x, y) == WHITE:
            x -= 1
        if r - x >= 100:
            left, right = x + 1, r
            break
    x -= 1
if left is None:
    print(0, '-', 0, 0)
    sys.exit(0)
top = bottom = y
while top > 0 and not grey(rgb(right - 3, top - 1)):
    top -= 1
while bottom < h - 1 and not grey(rgb(right - 3, bottom + 1)):
    bottom += 1
# A check box shows as a grey top edge and a grey bottom edge across its columns.
edges = []
for yy in range(top, bottom):
    if sum(1 for xx in range(left + 4, left + 18) if grey(rgb(xx, yy))) >= 10:
        if edges and edges[-1][1] == yy - 1:
            edges[-1][1] = yy
        else:
            edges.append([yy, yy])
middles = [(edges[i][0] + edges[i + 1][1]) // 2 for i in range(0, len(edges) - 1, 2)]
chosen = [str(i) for i, m in enumerate(middles) if rgb(right - 4, m) != WHITE]
# The status bar runs under the list; its place pane lies from 540 to 330 pixels left of the
# list's right edge.
place = sum(1 for yy in range(bottom + 14, min(h, bottom + 30))
            for xx in range(max(0, right - 540), right - 330) if max(rgb(xx, yy)) < 90)
print(len(middles), ','.join(chosen) or '-', place, left, *middles)
EOF

status=0
run_on_display "$shots" <<'EOF2' || status=$?
set -uo pipefail
program="$1"; work="$2"; shots="$3"
source "$VX_APP_TEST_DIR/desktop_program.sh" save_keep_working
start_desktop_program "$work/design.zn5"
design="$work/design.zn5"

# Ends the session when the program is gone, with what it said last.
alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    fail "the program ended $1"
    tail -n 40 "$work/program.log" >&2
    kill "$wm" 2>/dev/null
    exit "$failures"
}
# A screenshot under the name and what it shows: sets entries, chosen, place, left and middles.
look() {
    alive "before the screenshot $1"
    shot "$1"
    read -r entries chosen place left middles <<<"$(python3 "$work/objects.py" "$shots/$1.png")"
}
# Waits up to 30 s until the list and the status bar show what is given: the number of
# entries, the chosen entries ("-" for none) and whether the place pane holds text (1) or not
# (0); "*" takes anything. False when they never did.
wait_list() {
    local name="$1" want_entries="$2" want_chosen="$3" want_place="$4" has_place
    for _ in $(seq 1 60); do
        look "$name"
        has_place=0
        [ "${place:-0}" -gt 40 ] && has_place=1
        if { [ "$want_entries" = "*" ] || [ "$entries" = "$want_entries" ]; } &&
            { [ "$want_chosen" = "*" ] || [ "$chosen" = "$want_chosen" ]; } &&
            { [ "$want_place" = "*" ] || [ "$has_place" = "$want_place" ]; }; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# Says what the list showed last against what was wanted.
shown() { echo "$entries entries, chosen $chosen, $place pixels of text in the place pane"; }
# Ctrl+S in the main window; waits up to 30 s for the file to be written anew.
save() {
    local before
    before="$(stat -c %y "$design")"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.3
    xdotool key ctrl+s
    for _ in $(seq 1 120); do
        [ "$(stat -c %y "$design")" != "$before" ] && [ -s "$design" ] && break
        sleep 0.25
    done
    [ "$(stat -c %y "$design")" != "$before" ] || fail "Ctrl+S $1 did not write the design"
    alive "after Ctrl+S $1"
}
# A click on the list's entry of that index.
choose() {
    local middle
    middle="$(echo "$middles" | cut -d' ' -f$(($1 + 1)))"
    at $((left + 60)) "$middle"
}

# The design's page comes into the list once the design is read, which takes a while.
xdotool windowactivate --sync "$main" 2>/dev/null || true
for _ in $(seq 1 120); do
    look start
    [ "${entries:-0}" -ge 2 ] && break
    sleep 0.5
done
if [ "${entries:-0}" -lt 2 ]; then
    fail "the sample design's page shows ${entries:-no} entries in the object list, not two or more"
    quit_desktop_program
fi
first="$entries"
echo "save_keep_working: the object list shows $first entries"

save "the first time"
wait_list saved "$first" - 0 || fail "after Ctrl+S the list shows $(shown), not the $first entries unchosen"

# Two entries clicked one after the other: each is chosen and its place shown.
for entry in 1 0; do
    choose "$entry"
    wait_list "chosen-$entry" "$first" "$entry" 1 ||
        fail "a click on entry $entry after saving left $(shown)"
done

# 挿入 ▸ 文字: a word typed into the sheet, then OK; the new text's entry comes on top, chosen.
if ! insert_text ABC; then
    alive "at 挿入 ▸ 文字 after saving"
    quit_desktop_program
fi
alive "after a text was inserted"
wait_list inserted $((first + 1)) 0 "*" ||
    fail "after the insert the list shows $(shown), not $((first + 1)) entries with the first chosen"

save "after the insert"
wait_list saved-again $((first + 1)) - 0 ||
    fail "after the second Ctrl+S the list shows $(shown), not $((first + 1)) entries unchosen"

# 元に戻す takes the text away again.
xdotool key ctrl+z
wait_list undone "$first" "*" "*" || fail "after Ctrl+Z the list shows $(shown), not $first entries"
choose 0
wait_list undone-chosen "$first" 0 1 || fail "a click on the first entry after Ctrl+Z left $(shown)"

alive "at the end"
if grep -q "ERROR: AddressSanitizer" "$work/program.log"; then
    fail "the program reported a memory fault:"
    grep -A 12 "ERROR: AddressSanitizer" "$work/program.log" >&2
fi
quit_desktop_program
EOF2
if [ "$status" -ne 0 ]; then
    echo "save_keep_working: $status failure(s)" >&2
    exit 1
fi
echo "save_keep_working: saved twice and kept working without a fault"
