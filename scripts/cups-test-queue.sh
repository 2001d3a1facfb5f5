#!/usr/bin/env bash
# Makes sure a CUPS scheduler runs and offers the PDF queue the printing tests print through.
# Idempotent: a scheduler already running and a queue already there are kept as they are.
# Prints the queue's output folder, which the tests read the printed PDF files from.
#   VX_CUPS_QUEUE   the queue's name (default VexarinTestPDF)
#   VX_CUPS_OUT     the folder cups-pdf writes into (default /tmp/vexarin-cups-pdf)
set -euo pipefail
queue="${VX_CUPS_QUEUE:-VexarinTestPDF}"
out="${VX_CUPS_OUT:-/tmp/vexarin-cups-pdf}"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "cups-test-queue: CUPS is not installed" >&2
    exit 1
fi

# cups-pdf writes every user's jobs into the test folder.
conf=/etc/cups/cups-pdf.conf
if ! grep -qx "Out ${out}" "$conf" 2>/dev/null; then
    $SUDO sed -i -e '/^Out /d' -e '/^AnonDirName /d' "$conf"
    printf 'Out %s\nAnonDirName %s\n' "$out" "$out" | $SUDO tee -a "$conf" >/dev/null
fi
$SUDO mkdir -p "$out"
$SUDO chmod 1777 "$out"

if ! lpstat -r >/dev/null 2>&1 || ! lpstat -r 2>/dev/null | grep -q "is running"; then
    # A scheduler may be starting already; one more start is refused harmlessly.
    $SUDO cupsd >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do
        if lpstat -r 2>/dev/null | grep -q "is running"; then
            break
        fi
        sleep 0.2
    done
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    echo "cups-test-queue: the CUPS scheduler does not start" >&2
    exit 1
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    $SUDO lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd"
fi
$SUDO cupsenable "$queue" >/dev/null 2>&1 || true
$SUDO cupsaccept "$queue" >/dev/null 2>&1 || true
echo "$out"
