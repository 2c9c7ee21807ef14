#!/usr/bin/env bash
# Tree mode's pages checked by their consumers: the samples as a tree in html, xhtml and html32,
# every index page and every document through tidy (HTML 4.0, 3.2) or xmllint against the DTD
# (XHTML 1.1).
# Usage: tests/consumers/tree.sh CHROMASYN OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tool=$1
out=$2
# The user's own data folder and default options never count here.
export XDG_DATA_HOME=/nonexistent/chromasyn-user-data XDG_CONFIG_HOME=/nonexistent/chromasyn-user-config

# A tree of the samples in folders, with names a link must escape.
src=$out/tree-src
rm -rf "$src" "$out"/tree-*
mkdir -p "$src/one/two" "$src/a & b"
samples=("$root"/tests/samples/*)
for i in "${!samples[@]}"; do
  case $((i % 3)) in
    0) cp "${samples[$i]}" "$src/" ;;
    1) cp "${samples[$i]}" "$src/one/two/" ;;
    2) cp "${samples[$i]}" "$src/a & b/" ;;
  esac
done

failed=0
pages=0
for format in html xhtml html32; do
  dest=$out/tree-$format
  "$tool" -O "$format" -l -r "$src" -d "$dest" 2>"$dest.log" || { cat "$dest.log"; exit 1; }
  while IFS= read -r -d '' page; do
    pages=$((pages + 1))
    if [ "$format" = xhtml ]; then
      xmllint --valid --nonet --noout "$page" 2>"$dest.check" || { failed=$((failed + 1)); echo "FAIL $page: $(head -n 1 "$dest.check")"; }
    else
      status=0
      tidy -q -e "$page" 2>"$dest.check" || status=$?
      [ "$status" -lt 2 ] || { failed=$((failed + 1)); echo "FAIL $page: $(grep -m 1 Error: "$dest.check")"; }
    fi
  done < <(find "$dest" -type f \( -name '*.html' -o -name '*.xhtml' \) -print0)
done
echo "tree pages: $((pages - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
