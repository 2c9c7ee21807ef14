#!/usr/bin/env bash
# Fails when clang-format would change a C++ source of the project (.clang-format at the root).
# Language samples and test fixtures are inputs, not our code, and keep their own layout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh" clang-format
git ls-files '*.cpp' '*.h' ':!:tests/samples/*' ':!:tests/fixtures/*' |
  xargs clang-format --dry-run -Werror
echo "format: every source as clang-format writes it"
