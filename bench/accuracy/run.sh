#!/usr/bin/env bash
# Colouring accuracy on real code: fetches the corpus (Debian and npm packages, kept in
# build-accuracy/), builds the tool in Release and compares its colouring with Pygments'.
# Usage: bench/accuracy/run.sh [score.py options, e.g. --details LANGUAGE or --only c,cpp]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${ACCURACY_DIR:-$root/build-accuracy}
extra=(python3-pygments)
command -v npm >/dev/null || extra+=(npm)
"$root/scripts/install-deps.sh" "${extra[@]}"
BUILD_DIR=$work/build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCHROMASYN_BUILD_TESTS=OFF -DCHROMASYN_BUILD_BENCH=OFF" \
  "$root/scripts/build.sh" >/dev/null
# Debian's Python, whose Pygments is the one python3-pygments installs.
/usr/bin/python3 "$root/bench/accuracy/corpus.py" --table "$root/bench/accuracy/corpus.txt" \
  --work "$work/corpus"
/usr/bin/python3 "$root/bench/accuracy/score.py" --chromasyn "$work/build/cli/chromasyn" \
  --data-dir "$root/data" --work "$work/corpus" "$@"
