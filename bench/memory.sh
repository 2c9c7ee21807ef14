#!/usr/bin/env bash
# Peak memory of file-to-file conversions: a file of ordinary source lines (default 200 MB) and a
# 2 MB file of the same lines are converted with the command-line tool in each format, and the
# peak resident set size of each run is printed. A conversion holds one line at a time, so both
# figures should be about equal and small, whatever the size of the file.
# Usage: bench/memory.sh [size in MB] [formats...]   (default: 200, all nine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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

peak() {  # peak input output format -> "kB seconds"
  /usr/bin/time -f '%M %e' -o "$work/time" \
    "$build/cli/chromasyn" -S "$language" -s "$theme" -O "$3" -o "$2" "$1" >/dev/null
  cat "$work/time"
}
printf '%-9s %14s %14s %10s %12s\n' format "peak 2 MB" "peak ${megabytes} MB" seconds "output MB"
for format in "${formats[@]}"; do
  read -r small _ < <(peak "$work/small.cpp" "$work/small.out" "$format")
  read -r big seconds < <(peak "$work/big.cpp" "$work/big.out" "$format")
  printf '%-9s %11s kB %11s kB %10s %12s\n' "$format" "$small" "$big" "$seconds" \
    "$(( $(stat -c %s "$work/big.out") / 1024 / 1024 ))"
  rm -f "$work/big.out" "$work/small.out"
done
echo "input: $megabytes MB of source lines; language $(basename "$language"), theme $(basename "$theme")"
