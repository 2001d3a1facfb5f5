#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: installs only what is missing, and does nothing when all is present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config clang
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    libfreetype-dev libharfbuzz-dev libfontconfig-dev
    libjpeg-dev libpng-dev libtiff-dev libgif-dev zlib1g-dev
    libzint-dev libsane-dev libx11-dev
    libgtest-dev libgmock-dev libbenchmark-dev libzxing-dev
    fonts-ipafont fonts-ipaexfont
    xvfb xauth xdg-utils xdotool x11-utils openbox xclip imagemagick dbus-daemon gdb procps
    python3 libxfixes3
    cups printer-driver-cups-pdf poppler-utils zbar-tools ghostscript
)

# One question to the package database for all of them; a package it does not know is missing.
declare -A installed=()
while read -r name state; do
    [ "$state" = "install ok installed" ] && installed["$name"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
