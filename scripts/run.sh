#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/release and starts Vexarin.
# Arguments are passed on to the program (for example a document to open).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so clones and worktrees share one cache.
export CCACHE_BASEDIR="$root"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target vexarin
exec "$root/build/release/src/vexarin" "$@"
