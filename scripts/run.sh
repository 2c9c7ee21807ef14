#!/usr/bin/env bash
# Builds what is needed and converts FILE (default: a bundled sample) to HTML.
# Usage: scripts/run.sh [FILE] [chromasyn options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
BUILD_DIR=$build "$root/scripts/build.sh" --target chromasyn-cli >/dev/null
"$build/cli/chromasyn" --version
