#!/usr/bin/env bash
# Makes sure a CUPS scheduler runs and offers the PDF queues the printing tests print through.
# Idempotent: a scheduler already running and queues already there are kept as they are.
# A second queue of the same printer prints at 600 dpi where the first prints at its description's
# default of 300. Prints the queues' output folder, which the tests read the printed PDF files from.
#   VX_CUPS_QUEUE      the queue's name (default VexarinTestPDF)
#   VX_CUPS_QUEUE_600  the 600 dpi queue's name (default the first's with 600 after it)
#   VX_CUPS_OUT        the folder cups-pdf writes into (default /tmp/vexarin-cups-pdf)
set -euo pipefail
queue="${VX_CUPS_QUEUE:-VexarinTestPDF}"
queue600="${VX_CUPS_QUEUE_600:-${queue}600}"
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

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    $SUDO lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd"
fi
if ! lpstat -p "$queue600" >/dev/null 2>&1; then
    $SUDO lpadmin -p "$queue600" -E -v cups-pdf:/ -P "$ppd" -o Resolution=600dpi
fi
for q in "$queue" "$queue600"; do
    $SUDO cupsenable "$q" >/dev/null 2>&1 || true
    $SUDO cupsaccept "$q" >/dev/null 2>&1 || true
done
echo "$out"
