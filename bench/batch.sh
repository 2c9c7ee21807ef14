#!/usr/bin/env bash
# Many small files in one call: headers of this machine's C library, copied under new names,
# converted into one folder with one job, against one file of the same bytes (so the difference
# is what each file costs to set up: generator, language, theme, output file), and with one job
# per core, whose documents must be the same bytes.
# Usage: bench/batch.sh [FILES] [chromasyn options...]   (default 2000 files, HTML)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build-bench}
count=${1:-2000}
[ $# -gt 0 ] && shift
BUILD_DIR=$build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCHROMASYN_BUILD_TESTS=OFF" \
  "$root/scripts/build.sh" --target chromasyn-cli >/dev/null
tool=$build/cli/chromasyn

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
# Small headers first, the way a source tree holds them.
mapfile -t headers < <(find /usr/include -name '*.h' -type f -size -16k | LC_ALL=C sort)
for f in "${headers[@]:0:$count}"; do
  name=${f#/usr/include/}
  cp "$f" "$work/in/${name//\//_}"
done
n=$(ls "$work/in" | wc -l)
cat "$work"/in/* >"$work/all.h"
bytes=$(wc -c <"$work/all.h")

seconds() {  # seconds COMMAND...: wall-clock seconds of the command, the best of three
  local best="" t
  for _ in 1 2 3; do
    t=$( { TIMEFORMAT=%R; time "$@" >/dev/null 2>&1 || true; } 2>&1)
    if [ -z "$best" ] || awk "BEGIN { exit !($t < $best) }"; then best=$t; fi
  done
  echo "$best"
}
batch=$(seconds "$tool" -S c -j 1 -d "$work/out1" "$@" "$work"/in/*)
single=$(seconds "$tool" -S c -o "$work/all.html" "$@" "$work/all.h")
all=$(seconds "$tool" -S c -j "$(nproc)" -d "$work/outN" "$@" "$work"/in/*)
if diff -r "$work/out1" "$work/outN" >/dev/null; then same=identical; else same=DIFFERENT; fi
awk -v n="$n" -v b="$bytes" -v batch="$batch" -v single="$single" -v all="$all" \
  -v jobs="$(nproc)" -v same="$same" 'BEGIN {
  printf "%d files, %d bytes: one -d call with -j 1 %.3f s (%.1f MB/s), one file of the same bytes %.3f s (%.1f MB/s): the batch has %.0f%% of the single file'"'"'s throughput\n",
    n, b, batch, b / batch / 1e6, single, b / single / 1e6, 100 * single / batch
  printf "with -j %d: %.3f s; documents %s\n", jobs, all, same
}'
