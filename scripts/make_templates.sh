#!/bin/bash
# Writes data/Template (the sample designs and their index) with the program's own document
# code: builds make_templates in the given build tree (default build/test) and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
cmake --build "$build" --target make_templates -j3
rm -rf "$root/data/Template"
mkdir -p "$root/data/Template"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="detect_leaks=0" "$build/make_templates" "$root/data/Template"
