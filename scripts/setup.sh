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
    xvfb xauth xdg-utils xdotool openbox xclip imagemagick
    cups printer-driver-cups-pdf poppler-utils zbar-tools
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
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
