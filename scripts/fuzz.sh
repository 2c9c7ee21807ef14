#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs each
# for a fixed time. Fails on any crash, sanitizer report, leak, timeout or broken property; the
# input that caused it is left in $BUILD_DIR/findings/<target>/, to be added under
# tests/fuzz/regressions/<target>/ with a name that says what went wrong.
#
# FUZZ_SECONDS (default 30) is the budget per target; FUZZ_TARGETS (default all) a subset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets=${FUZZ_TARGETS:-"dataFile language theme styleValue lineWrapper conversion markupValues tool"}

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHROMASYN_FUZZ=ON -DCHROMASYN_BUILD_TESTS=OFF -DCHROMASYN_BUILD_BENCH=OFF >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" --target $(printf 'fuzz-%s ' $targets)

# ---- Seed corpora from the data files and samples ----
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
copyInto() {  # copyInto folder files...
  local folder=$1
  shift
  mkdir -p "$folder"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$folder/$(basename "$(dirname "$f")")-$(basename "$f")"
  done
  return 0
}
shopt -s nullglob globstar
samples=("$root"/tests/samples/**/*)
fixtures=("$root"/tests/fixtures/**/*)
langs=("$root"/data/langDefs/*.lang)
copyInto "$seeds/dataFile" "$root"/data/**/*.conf "$root"/data/**/*.indent "${langs[@]}" \
  "$root"/data/themes/*.style "${fixtures[@]}"
copyInto "$seeds/language" "${langs[@]}" "$root"/tests/fixtures/**/*.lang
copyInto "$seeds/theme" "$root"/data/themes/*.style "$root"/tests/fixtures/**/*.style
mkdir -p "$seeds/styleValue"
n=0
for f in "$root"/data/themes/*.style "$root"/tests/fixtures/**/*.style; do
  while IFS= read -r value; do
    n=$((n + 1))
    printf '%s' "$value" >"$seeds/styleValue/$n"
  done < <(sed -n 's/^[^=]*=//p' "$f")
done
# Header bytes: wrapper settings (length, tab width, flags), and for conversions the language
# (matched by the sample's suffix where a definition of that name exists), format, flags, line
# length, tab width and theme, and re-indentation, input from a file and line limit.
texts=("${samples[@]}")
[ ${#texts[@]} -eq 0 ] && texts=("${fixtures[@]}")
mkdir -p "$seeds/lineWrapper" "$seeds/conversion"
allLangs=("${langs[@]}" "$root/tests/fixtures/engine/tiny.lang" "$root/tests/fixtures/limits/pathological.lang")
i=0
for f in "${texts[@]}"; do
  [ -f "$f" ] || continue
  i=$((i + 1))
  { printf '\x00\x50\x04\x07'; head -c 8192 "$f"; } >"$seeds/lineWrapper/$i"
  { printf '\x00\x0c\x08\x01'; head -c 2048 "$f"; } >"$seeds/lineWrapper/$i-short"
  lang=$(( (i * 7) % ${#allLangs[@]} ))
  suffix=${f##*.}
  for k in "${!allLangs[@]}"; do
    [ "$(basename "${allLangs[$k]}" .lang)" = "$suffix" ] && lang=$k
  done
  for format in 0 1 2 3 4 5 6 7 8; do
    # shellcheck disable=SC2059
    { printf "\\x$(printf %02x "$lang")\\x0$format\\x$(printf %02x $(( (i * 37 + format) % 256 )))\\x50\\x$(printf %02x $(( 4 + 16 * (i % 8) )))\\x$(printf %02x $(( (i + format) % 64 )))"
      head -c 8192 "$f"; } >"$seeds/conversion/$i-$format"
  done
done

# Values that reach markup, for every format: ordinary ones and some that try to add markup.
mkdir -p "$seeds/markupValues"
for format in 0 1 2 3 4 5 6 7 8 9; do
  printf "\\x0$format"'Courier New\x0010\x00UTF-8\x00hl\x00main.c\x00style.css' \
    >"$seeds/markupValues/$format"
  # shellcheck disable=SC2059
  printf "\\x$(printf %02x $((format + 10)))"'x'"'"';}</style><script>\x0010pt\x00a"?><x>\x00hl" onclick="\x00a\n\\input{x}\x00s}\\input x' \
    >"$seeds/markupValues/$format-hostile"
done

# The tool's arguments and first lines: a few options, and the samples' first lines.
mkdir -p "$seeds/tool"
printf '\x00-O\0rtf\0-l\0--line-length=40\0-W\0in.c' >"$seeds/tool/arguments"
printf '\x00--mark-line=3:x\0-j\0004\0-S\0c\0--\0-' >"$seeds/tool/more-arguments"
for f in "${texts[@]}"; do
  [ -f "$f" ] && { printf '\x01'; head -n 1 "$f"; } >"$seeds/tool/$(basename "$f")"
done
printf '\x01#!/usr/bin/env -S python3 -u' >"$seeds/tool/env-shebang"

# ---- Runs ----
declare -A maxLen=([dataFile]=65536 [language]=65536 [theme]=16384 [styleValue]=256
                   [lineWrapper]=16384 [conversion]=16384 [markupValues]=1024 [tool]=4096)
declare -A dict=([dataFile]=datafile [language]=datafile [theme]=datafile
                 [conversion]=conversion)
failed=()
for t in $targets; do
  corpus=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$corpus" "$findings" "$seeds/$t"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${maxLen[$t]}"
        -print_final_stats=1 -artifact_prefix="$findings/")
  [ -n "${dict[$t]:-}" ] && args+=(-dict="$root/tests/fuzz/${dict[$t]}.dict")
  echo "== fuzz $t (${seconds}s)"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/tests/fuzz/fuzz-$t" "${args[@]}" "$corpus" "$seeds/$t" >"$build/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$build/fuzz-$t.log"
    echo "fuzz $t failed; inputs in $findings" >&2
  else
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$build/fuzz-$t.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
