#!/usr/bin/env bash
# Converts every sample of tests/samples and a few larger inputs in every format, once with each
# set of options that takes the engine down another output path, and prints an md5 manifest: one
# line per document written (and per exit status). Two builds that print the same manifest wrote
# the same bytes, which is how a change that must not alter any output is checked:
#   bench/outputs.sh OLD/chromasyn > old.md5; bench/outputs.sh NEW/chromasyn > new.md5
#   diff old.md5 new.md5
# Usage: bench/outputs.sh CHROMASYN [DATA_DIR]   (default data folder: the repository's)
# Every path the tool sees is relative to one work folder, so the documents (titles, links, index
# entries) do not depend on where the script runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config
[ $# -ge 1 ] || { echo "usage: $0 CHROMASYN [DATA_DIR]" >&2; exit 64; }
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "${2:-$root/data}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
cp "$root"/tests/samples/* "$work/in/"
cd "$work"

# Larger inputs: about 1 MB of C-family code; the C sample on one 200 KB line; Latin-1 text;
# every byte value but 0 and the line feed; tabs at odd columns.
for _ in $(seq 60); do cat in/sample.c in/sample.cpp in/sample.java in/sample.cs in/sample.js; done \
  >big.cpp
for _ in $(seq 40); do tr '\n' ' ' <in/sample.c; done >oneline.c
echo >>oneline.c
{
  cat in/sample.c
  printf '/* caf\xe9 \xa9 na\xefve */\nchar s[] = "\xe0\xe8\xec";\n'
} >latin1.c
{
  printf 'int bytes = 1; /* '
  for i in $(seq 1 255); do
    [ "$i" -eq 10 ] || printf "\\x$(printf %02x "$i")"
  done
  printf ' */\n"\x1b[31m" // \x0c \x7f\n'
} >bytes.c
printf 'if x:\n\treturn 1\t# t\n  \t  y = "\ta"\n\t\t\tz = [1,\t2]\n' >tabs.py
mv big.cpp oneline.c latin1.c bytes.c tabs.py in/
printf '/* user rules */\n.extra { color: red; }\n' >user.css

formats=(html xhtml rtf latex tex xml ansi xterm256 html32)
option_sets=(
  "default|"
  "numbers|-l"
  "numbers-zeroes|-l --line-number-start=98 --line-number-width=2 --line-number-zeroes"
  "wrap-smart|-W --line-length=36"
  "wrap-simple|-V --line-length=36 -l"
  "tabs-kept|-t 0"
  "fragment|-f"
  "fragment-pre|-f --enclose-pre --class-name=src"
  "inline-css|--inline-css -l --mark-line=2"
  "ordered-list|-l --ordered-list --mark-line=2:two"
  "anchors|-l --anchors --anchor-prefix=n"
  "marked|--mark-line=1 --mark-line=3:a<b>&c --mark-line=40"
  "link-style|--link-style=chromasyn.css --style-infile=../../../user.css"
  "reformat|--reformat=kr"
  "utf8|--encoding=utf-8"
  "no-encoding|--encoding=none"
  "latex-quotes|-f --quote-dq --shorthand-off"
  "page-font|--page-size=letter --font=Mono --font-size=12"
  "keywords|--keyword-case=upper --max-lines=30 -s midnight"
)

manifest() {  # FOLDER: md5 of every file below it, by relative path
  (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum | sed "s|  \./|  $1/|")
}

inputs=(in/*)
for entry in "${option_sets[@]}"; do
  set_name=${entry%%|*}
  read -r -a options <<<"${entry#*|}"
  for format in "${formats[@]}"; do
    out=out/$set_name/$format
    mkdir -p "$out"
    index=()
    [ "$set_name" = default ] && [[ $format == html || $format == xhtml ]] && index=(--index)
    # --link-style writes its file relative to the working folder: the output folder here.
    status=0
    (cd "$out" && "$tool" --data-dir="$data" -O "$format" -j 1 -d . "${index[@]}" "${options[@]}" \
      "${inputs[@]/#/../../../}" >/dev/null 2>stderr.txt) || status=$?
    echo "status $status  $out"
  done
done

# Standard input streamed to standard output, and one file written with -o.
for format in "${formats[@]}"; do
  out=out/streams/$format
  mkdir -p "$out"
  status=0
  "$tool" --data-dir="$data" -O "$format" -S cpp -l <in/big.cpp >"$out/stdout" 2>/dev/null ||
    status=$?
  echo "status $status  $out/stdout"
  status=0
  "$tool" --data-dir="$data" -O "$format" -W -o "$out/oneline" in/oneline.c 2>/dev/null || status=$?
  echo "status $status  $out/oneline"
done

manifest out
