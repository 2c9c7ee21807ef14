#!/usr/bin/env bash
# Builds what is needed and converts FILE (default: a bundled sample) to HTML.
# Usage: scripts/run.sh [FILE] [chromasyn options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
BUILD_DIR=$build "$root/scripts/build.sh" --target chromasyn-cli >/dev/null

input=${1:-}
if [ -n "$input" ]; then
  shift
else
  input=$root/tests/samples/sample.cpp
  [ -f "$input" ] || input=$root/cli/main.cpp
fi
mkdir -p "$build/out"
output=$build/out/$(basename "$input").html
"$build/cli/chromasyn" "$input" -o "$output" "$@"
echo "$input converted to HTML: $output"
