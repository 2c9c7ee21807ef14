#!/usr/bin/env bash
# The benchmark suite in one command: builds the tools in Release, builds the corpus, installs the
# peers when root and missing, then times everything side by side and runs the micro-benchmarks.
# Usage: bench/run.sh [--runs N] [compare.py options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build-bench}
extra=()
if [ "$(id -u)" -eq 0 ]; then
  command -v pygmentize >/dev/null || extra+=(python3-pygments)
  command -v source-highlight >/dev/null || extra+=(source-highlight)
  [ -x /usr/bin/time ] || extra+=(time)
fi
"$root/scripts/install-deps.sh" "${extra[@]}"
BUILD_DIR=$build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCHROMASYN_BUILD_TESTS=OFF" \
  "$root/scripts/build.sh" >/dev/null
"$root/bench/corpus.sh" "$build/corpus" >/dev/null
python3 "$root/bench/compare.py" --chromasyn "$build/cli/chromasyn" \
  --baseline "$build/bench/chromasyn-baseline" --corpus "$build/corpus" "$@"
echo
# Every bundled language on about 1 MB of its own sample, against the tuned loop, as HTML and
# on a terminal (exit 1 when one is over).
for format in html xterm256; do
  python3 "$root/bench/languages.py" --chromasyn "$build/cli/chromasyn" \
    --baseline "$build/bench/chromasyn-baseline" --format "$format" \
    --samples "$root/tests/samples" --work "$build/corpus/languages" || status=$?
  echo
done
# Many small files in one batch against one file of the same bytes.
BUILD_DIR=$build "$root/bench/batch.sh" 2000
echo
if [ -x "$build/bench/chromasyn-microbench" ]; then
  "$build/bench/chromasyn-microbench" --benchmark_min_time=0.2
fi
exit "${status:-0}"
