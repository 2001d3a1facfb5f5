#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/test and runs every test. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so clones and worktrees share one cache.
export CCACHE_BASEDIR="$root"
bash "$root/scripts/setup.sh"
# The benchmark programs come along for a smoke run each (ctest entries bench.*): one pass of
# every benchmark, so that a crash or a failed run shows here and not at the next timing.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_TESTS=ON \
    -DVX_BENCH=ON
cmake --build "$root/build/test" -j "${VX_JOBS:-$(nproc)}"
# The printing tests print real jobs through PDF queues of the CUPS scheduler, at 300 and 600 dpi.
export VX_CUPS_QUEUE="${VX_CUPS_QUEUE:-VexarinTestPDF}"
export VX_CUPS_QUEUE_600="${VX_CUPS_QUEUE_600:-${VX_CUPS_QUEUE}600}"
if cups_out="$(bash "$root/scripts/cups-test-queue.sh")"; then
    export VX_CUPS_OUT="$cups_out"
elif [ "${CI:-}" = "true" ]; then
    echo "test: no CUPS queue to print through" >&2
    exit 1
else
    echo "test: no CUPS queue; the printing tests that need one are skipped" >&2
fi
export QT_QPA_PLATFORM=offscreen
# No test reaches for the user's message bus, nor has the bus library start one: a threaded
# program that forks dbus-launch can stick before it runs it. The app tests start a bus of
# their own for their desktop session.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build/test"
ctest --output-on-failure -j "${VX_JOBS:-$(nproc)}"
