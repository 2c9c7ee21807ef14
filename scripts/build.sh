#!/usr/bin/env bash
# Configures and builds the project; only what changed is built again.
# BUILD_DIR (default build) and CMAKE_ARGS (extra configure flags) select other builds. A build
# folder remembers the CMAKE_ARGS it was configured with; when they change it is configured
# afresh, so that an option left out of CMAKE_ARGS takes its default again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
args=${CMAKE_ARGS:-}
stamp=$build/.chromasyn-cmake-args
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$args" ]; then
  fresh=()
  [ -f "$build/CMakeCache.txt" ] && fresh=(--fresh)
  # shellcheck disable=SC2086
  cmake "${fresh[@]}" -S "$root" -B "$build" $args >/dev/null
  printf '%s' "$args" >"$stamp"
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
