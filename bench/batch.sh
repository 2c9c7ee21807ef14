#!/usr/bin/env bash
# Times a batch conversion with one job and with one job per core, and checks that both write
# the same bytes. The inputs are headers of this machine's C library, copied under new names.
# Usage: bench/batch.sh [FILES] [chromasyn options...]   (default 400 files, HTML)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build-bench}
count=${1:-400}
[ $# -gt 0 ] && shift
BUILD_DIR=$build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCHROMASYN_BUILD_TESTS=OFF" \
  "$root/scripts/build.sh" --target chromasyn-cli >/dev/null
tool=$build/cli/chromasyn

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
mapfile -t headers < <(find /usr/include -maxdepth 2 -name '*.h' -type f | LC_ALL=C sort)
for f in "${headers[@]:0:$count}"; do
  name=${f#/usr/include/}
  cp "$f" "$work/in/${name//\//_}"
done
n=$(ls "$work/in" | wc -l)
bytes=$(cat "$work/in"/* | wc -c)

run() {  # JOBS OUTDIR [options...]: prints the wall-clock seconds
  local jobs=$1 out=$2
  shift 2
  local TIMEFORMAT=%R
  { time "$tool" -S c -j "$jobs" -d "$out" "$@" "$work"/in/* >/dev/null 2>&1 || true; } 2>&1
}
one=$(run 1 "$work/out1" "$@")
all=$(run "$(nproc)" "$work/outN" "$@")
if diff -r "$work/out1" "$work/outN" >/dev/null; then same=identical; else same=DIFFERENT; fi
echo "$n files, $bytes bytes: -j 1 ${one}s, -j $(nproc) ${all}s; outputs $same"
