#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/release and starts Vexarin.
# Arguments are passed on to the program (for example a document to open).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so clones and worktrees share one cache.
export CCACHE_BASEDIR="$root"
bash "$root/scripts/setup.sh"
build="$root/build/release"
# Configuring takes seconds, and ninja runs cmake again by itself when a CMakeLists or cmake
# file changed. Configure only when there is no build yet (or a configure stopped half way), or
# a build file is newer than the last generation (which rewrites build.ninja; the cache it
# rewrites only when a setting changed).
stale="$(find "$root" \( -path "$root/build" -o -path "$root/.git" \) -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$build/build.ninja" -print -quit \
    2>/dev/null || true)"
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/build.ninja" ] || [ -n "$stale" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF >/dev/null
fi
cmake --build "$root/build/release" --target vexarin
exec "$root/build/release/src/vexarin" "$@"
