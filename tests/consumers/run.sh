#!/usr/bin/env bash
# The consumer stage: every format's documents checked by the programs people open them with.
# Installs the consumers when root and missing, builds the tool, converts the corpus, checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
build=${BUILD_DIR:-$root/build}
out=${CONSUMER_OUT:-$build/consumers}

"$root/scripts/install-deps.sh" $(cat "$root/tests/consumers/packages")
BUILD_DIR=$build "$root/scripts/build.sh" --target chromasyn-cli >/dev/null

# Our own samples of every language, an ISO 8859-1 file, plus code written by others that this
# machine carries.
shopt -s nullglob
corpus=("$root"/tests/samples/* "$root"/tests/consumers/latin1.c)
cxx=$(ls -d /usr/include/c++/* | sort -V | tail -n 1)
for f in "$cxx/bits/stl_vector.h" "$cxx/bits/basic_string.h" "$cxx/optional"; do
  [ -f "$f" ] && corpus+=("$f")
done
py=$(python3 -c 'import sysconfig; print(sysconfig.get_paths()["stdlib"])')
for f in "$py/textwrap.py" "$py/shlex.py" "$py/ast.py"; do
  [ -f "$f" ] && corpus+=("$f")
done
for f in /usr/bin/gettext.sh /usr/bin/lsb_release /usr/bin/which; do
  [ -f "$f" ] && head -c 4 "$f" | grep -q '^#!' && corpus+=("$f")
done

rm -rf "$out"
mkdir -p "$out"
python3 "$root/tests/consumers/check.py" --chromasyn "$build/cli/chromasyn" --out "$out" \
  --tmux "$root/tests/samples/" "${corpus[@]}"
bash "$root/tests/consumers/tree.sh" "$build/cli/chromasyn" "$out"
