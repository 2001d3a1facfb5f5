#!/usr/bin/env bash
# scripts/setup.sh against a stand-in package database: it asks the database once for all its
# packages, installs nothing when all are there, and installs exactly the missing ones (unknown
# to the database, or removed with their settings kept) when some are not. And every command
# the build and the test scripts call beyond the base system comes with a package it names.
# Argument: the repository's root.
set -euo pipefail
root="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# The database: every package is installed except those named in VX_MISSING (unknown) and
# VX_REMOVED (settings kept). Each question is counted.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
echo asked >>"$VX_LOG/dpkg-query"
shift 2
status=0
for p in "$@"; do
    if [[ " $VX_MISSING " == *" $p "* ]]; then
        echo "dpkg-query: no packages found matching $p" >&2
        status=1
    elif [[ " $VX_REMOVED " == *" $p "* ]]; then
        echo "$p deinstall ok config-files"
    else
        echo "$p install ok installed"
    fi
done
exit "$status"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$VX_LOG/apt-get"
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$work/bin"/*

# Runs the setup with the named packages missing and removed; prints what apt-get was asked.
setup() {
    rm -f "$work/dpkg-query" "$work/apt-get"
    PATH="$work/bin:$PATH" VX_LOG="$work" VX_MISSING="$1" VX_REMOVED="$2" \
        bash "$root/scripts/setup.sh" >/dev/null
    local asked
    asked="$(wc -l <"$work/dpkg-query")"
    if [ "$asked" -ne 1 ]; then
        echo "setup_packages: the package database was asked $asked times instead of once" >&2
        exit 1
    fi
    cat "$work/apt-get" 2>/dev/null || true
}

got="$(setup "" "")"
if [ -n "$got" ]; then
    echo "setup_packages: with every package there apt-get was run: $got" >&2
    exit 1
fi
got="$(setup "xdotool zbar-tools" "cmake")"
want="install -y -qq --no-install-recommends cmake xdotool zbar-tools"
if ! grep -qxF -- "$want" <<<"$got"; then
    echo "setup_packages: apt-get was asked \"$got\", not \"$want\"" >&2
    exit 1
fi
# Setup installs without recommended packages: a tool that only came along with another's
# recommendation, or with the machine, is missing on a fresh one.
listed=" $(sed -n '/^packages=(/,/^)/p' "$root/scripts/setup.sh" | tr -s '()\n' ' ') "
while read -r command package; do
    if [[ "$listed" != *" $package "* ]]; then
        echo "setup_packages: $command comes with $package, which setup does not install" >&2
        exit 1
    fi
done <<'USED'
cmake cmake
ctest cmake
ninja ninja-build
clang++ clang
ccache ccache
Xvfb xvfb
dbus-run-session dbus-daemon
openbox openbox
xdotool xdotool
xwininfo x11-utils
xprop x11-utils
xclip xclip
xdg-open xdg-utils
import imagemagick
convert imagemagick
compare imagemagick
identify imagemagick
gdb gdb
pgrep procps
ps procps
python3 python3
libXfixes libxfixes3
pdfinfo poppler-utils
pdftoppm poppler-utils
pdftotext poppler-utils
gs ghostscript
zbarimg zbar-tools
cupsd cups
lpadmin cups
lpstat cups
cups-pdf printer-driver-cups-pdf
USED
echo "setup_packages: one question, exactly the missing packages installed, every tool named"
