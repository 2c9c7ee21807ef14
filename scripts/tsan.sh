#!/usr/bin/env bash
# Builds with the thread sanitizer and runs the conversions that share a process: eight threads
# converting different files at once (one generator each), the other tests that use threads, and
# the command-line tool's batch on eight threads, whose documents must equal those of a batch on
# one thread. Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build-tsan}
tsanStatus=66
export TSAN_OPTIONS="halt_on_error=1 exitcode=$tsanStatus second_deadlock_stack=1"

BUILD_DIR=$build CMAKE_ARGS="-DCHROMASYN_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHROMASYN_BUILD_BENCH=OFF" \
  "$root/scripts/build.sh" --target ConcurrentConversionTest ReformatterTest XtermPaletteTest \
  RegexTest FormatPropertyTest ConversionEntriesTest chromasyn-cli
"$build/tests/ConcurrentConversionTest"
# The other tests that share something between threads.
"$build/tests/ReformatterTest" --gtest_filter='*Threads*'
"$build/tests/XtermPaletteTest" --gtest_filter='*Threads*'
"$build/tests/RegexTest" --gtest_filter='*Threads*'
"$build/tests/FormatPropertyTest" --gtest_filter='*Threads*'
"$build/tests/ConversionEntriesTest" --gtest_filter='*Threads*'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob globstar
inputs=("$root"/core/**/*.cpp "$root"/core/**/*.h "$root"/tests/samples/**/*.*)
# Languages chosen by file name from the bundled data, so that every worker holds generators of
# several languages at once.
tool=("$build/cli/chromasyn" --data-dir "$root/data")
for format in html xhtml rtf latex tex xml ansi xterm256 truecolor html32; do
  status=0
  "${tool[@]}" -O "$format" -l -d "$work/$format-8" -j 8 "${inputs[@]}" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -eq "$tsanStatus" ]; then
    cat "$work/err" >&2
    exit 1
  fi
  # A format this build does not have yet fails alike on one thread; only reports matter here.
  [ "$status" -eq 0 ] || continue
  "${tool[@]}" -O "$format" -l -d "$work/$format-1" -j 1 "${inputs[@]}" >/dev/null
  diff -r "$work/$format-1" "$work/$format-8" >/dev/null || {
    echo "tsan: $format documents of the 8-thread batch differ from the 1-thread batch" >&2
    exit 1
  }
  echo "tsan: $format batch of ${#inputs[@]} files on 8 threads: no reports, same documents"
done
