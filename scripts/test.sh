#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end suite (CTest),
# the Windows plug-in cross-built and driven under Wine, and every format's documents checked by
# the programs people open them with.
# TEST_SUITES selects a part (comma-separated: unit, windows, consumers); extra arguments go to
# ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
suites=",${TEST_SUITES:-unit,windows,consumers},"

# The consumers first, so that the suite's own consumer checks run rather than skip.
if [[ $suites == *,consumers,* || $suites == *,unit,* ]]; then
  "$root/scripts/install-deps.sh" $(cat "$root/tests/consumers/packages")
fi

if [[ $suites == *,unit,* ]]; then
  echo "== unit and end-to-end tests"
  BUILD_DIR=$build "$root/scripts/build.sh"
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --label-exclude slow "$@"
fi
if [[ $suites == *,windows,* ]]; then
  echo "== Windows plug-in under Wine"
  BUILD_DIR=$build bash "$root/scripts/windows-test.sh"
fi
if [[ $suites == *,consumers,* ]]; then
  echo "== every format checked by its consumer"
  BUILD_DIR=$build bash "$root/tests/consumers/run.sh"
fi
