#!/usr/bin/env bash
# Peak memory of conversions with the command-line tool: a file of ordinary source lines (default
# 200 MB) and a 2 MB file of the same lines, converted to a file in each format, and the large
# one also to standard output and from a pipe; the peak resident set size of each run is printed.
# A conversion holds one line at a time, so all figures should be about equal and small, whatever
# the size of the file. Last, a batch to standard output behind a slow reader, with one and four
# jobs.
# Usage: bench/memory.sh [size in MB] [formats...]   (default: 200, all nine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build-bench}
megabytes=${1:-200}
shift || true
formats=("$@")
[ ${#formats[@]} -eq 0 ] && formats=(html xhtml rtf latex tex xml ansi xterm256 html32)

[ -x /usr/bin/time ] || "$root/scripts/install-deps.sh" time
BUILD_DIR=$build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCHROMASYN_BUILD_TESTS=OFF" \
  "$root/scripts/build.sh" --target chromasyn-cli >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Ordinary lines: the project's own sources, repeated up to the size asked for.
cat "$root"/core/*/*.cpp "$root"/core/*/*.h >"$work/unit.cpp"
make_input() {  # make_input file megabytes
  local target=$(( $2 * 1024 * 1024 ))
  : >"$1"
  while [ "$(stat -c %s "$1")" -lt "$target" ]; do cat "$work/unit.cpp" >>"$1"; done
  truncate -s "$target" "$1"
}
make_input "$work/big.cpp" "$megabytes"
make_input "$work/small.cpp" 2

language=$root/data/langDefs/cpp.lang
[ -f "$language" ] || language=$root/tests/fixtures/engine/tiny.lang
theme=$root/data/themes/notepad_pp.style
[ -f "$theme" ] || theme=$root/tests/fixtures/engine/tiny.style

peak() {  # peak input output format [stdout] -> "kB seconds"; input "-": the caller's stdin
  local target=(-o "$2")
  [ -n "${4:-}" ] && target=()
  /usr/bin/time -f '%M %e' -o "$work/time" \
    "$build/cli/chromasyn" -S "$language" -s "$theme" -O "$3" "${target[@]}" "$1" >"$2.stdout"
  cat "$work/time"
}
printf '%-9s %14s %14s %16s %14s %10s %10s\n' format "peak 2 MB" "peak ${megabytes} MB" \
  "to standard out" "from a pipe" seconds "output MB"
for format in "${formats[@]}"; do
  read -r small _ < <(peak "$work/small.cpp" "$work/small.out" "$format")
  read -r big seconds < <(peak "$work/big.cpp" "$work/big.out" "$format")
  size=$(( $(stat -c %s "$work/big.out") / 1024 / 1024 ))
  rm -f "$work/big.out"
  read -r toStdout _ < <(peak "$work/big.cpp" "$work/big.out" "$format" stdout)
  rm -f "$work/big.out"
  read -r fromPipe _ < <(cat "$work/big.cpp" | peak - "$work/big.out" "$format")
  printf '%-9s %11s kB %11s kB %13s kB %11s kB %10s %10s\n' "$format" "$small" "$big" \
    "$toStdout" "$fromPipe" "$seconds" "$size"
  rm -f "$work"/*.out "$work"/*.stdout
done
echo "input: $megabytes MB of source lines; language $(basename "$language"), theme $(basename "$theme")"

# A batch to standard output behind a slow reader (50 MB/s): documents leave in input order, so
# finished ones wait for the writer, and workers may run only a few documents ahead of it.
for i in $(seq 1 40); do cp "$work/small.cpp" "$work/batch$i.cpp"; done
slow_reader='import sys, time
while sys.stdin.buffer.read(1 << 20):
    time.sleep(0.02)'
for jobs in 1 4; do
  /usr/bin/time -f '%M' -o "$work/time" "$build/cli/chromasyn" -S "$language" -s "$theme" \
    -j "$jobs" "$work"/batch*.cpp | python3 -c "$slow_reader"
  echo "40 files of 2 MB to standard output behind a slow reader, -j $jobs: peak $(cat "$work/time") kB"
done
