#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each one in turn for
# VX_FUZZ_SECONDS (60 by default), seeded with its inputs in fuzz/corpus/<Name> when there are
# any. New inputs go to a temporary folder, never into the tree; what fails a run (a crash,
# undefined behaviour, a time-out, running out of memory) is kept in build/fuzz/artifacts and
# stops the script with the target's status. Targets may be named as arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$root"
bash "$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVX_FUZZ=ON -DVX_TESTS=OFF >/dev/null
cmake --build "$root/build/fuzz" -j "${VX_JOBS:-3}"
# The sanitizers' settings and the offscreen display are built into every target
# (fuzz/FuzzDefaults.cpp).
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$root"/fuzz/*Fuzz.cpp; do
        name="$(basename "$f" Fuzz.cpp)"
        targets+=("$name")
    done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in "${targets[@]}"; do
    corpus="$work/$name"
    mkdir -p "$corpus"
    if [ -d "$root/fuzz/corpus/$name" ]; then
        cp "$root/fuzz/corpus/$name"/* "$corpus/"
    fi
    # The design reader starts from the shipped sample designs.
    if [ "$name" = DesignThumbnails ] || [ "$name" = PrintedPage ]; then
        find "$root/data/Template" -type f -iname "*.mv?" -exec cp {} "$corpus/" \;
    fi
    # Laying designs out for printing also starts from those the document reader's fuzzing kept.
    if [ "$name" = PrintedPage ]; then
        cp "$root/fuzz/corpus/Document"/* "$corpus/"
    fi
    echo "fuzz: $name for ${VX_FUZZ_SECONDS:-60} s"
    mkdir -p "$root/build/fuzz/artifacts"
    "$root/build/fuzz/fuzz/fuzz_$name" -max_total_time="${VX_FUZZ_SECONDS:-60}" \
        -artifact_prefix="$root/build/fuzz/artifacts/$name-" -print_final_stats=1 "$corpus"
done
