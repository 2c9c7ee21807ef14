#!/usr/bin/env bash
# Configures (once) and builds the project.
# BUILD_DIR (default build) and CMAKE_ARGS (extra configure flags) select other builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build" ${CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
