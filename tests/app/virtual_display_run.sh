# What the scripts that drive the program on a virtual X display share, sourced with the
# program as argument: the program's path, a fresh home in a folder removed at the end, the X
# display instead of the offscreen one, and the sanitizer setting the X keyboard needs.
program="$(realpath "$1")"
# The scripts' shared parts, for the shells they start on the virtual display.
export VX_APP_TEST_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share"
unset QT_QPA_PLATFORM
# The X keyboard library reads strings past their end in a way the strict sanitizer check
# reports; that check stays off for this run of a sanitized build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
# Runs the session script that comes on standard input in bash on a fresh virtual X display of
# 1280 x 1024, with the program, the work folder and the arguments given as its arguments.
run_on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$work" "$@"; }
