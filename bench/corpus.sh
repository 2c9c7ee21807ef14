#!/usr/bin/env bash
# Builds the benchmark corpus from files on this machine that others wrote.
# Usage: bench/corpus.sh [OUTDIR]   (default: build/bench-corpus)
# Gives: cpp-1m.cpp cpp-4m.cpp cpp-16m.cpp (libstdc++ headers), c-4m.c (/usr/include),
#        python-4m.py (the standard library), java-4m.java (a JDK's java.util), shell-4m.sh,
#        sql-4m.sql, js-4m.js, perl-4m.pl, bundle-4m.js (minified files), oneline-4m.c (4 MB of C
#        on a single line), runs-4m.c (very long string and comment runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench-corpus}
mkdir -p "$out"

mib=$((1024 * 1024))

# Concatenates the files listed on stdin, repeating the list, until SIZE bytes; cuts at a line end.
fill() {
  local size=$1 dest=$2 list
  list=$(mktemp)
  cat >"$list"
  [ -s "$list" ] || { echo "corpus: no input files for $dest" >&2; rm -f "$list"; exit 1; }
  : >"$dest.tmp"
  while [ "$(stat -c %s "$dest.tmp")" -lt "$size" ]; do
    xargs -d '\n' cat <"$list" >>"$dest.tmp"
  done
  head -c "$size" "$dest.tmp" | sed '$d' >"$dest"
  rm -f "$dest.tmp" "$list"
}

cxx=$(ls -d /usr/include/c++/* | sort -V | tail -n 1)
for n in 1 4 16; do
  [ -f "$out/cpp-${n}m.cpp" ] || find "$cxx" -type f | LC_ALL=C sort | fill $((n * mib)) "$out/cpp-${n}m.cpp"
done
[ -f "$out/c-4m.c" ] || find /usr/include -maxdepth 2 -name '*.h' -type f | LC_ALL=C sort | fill $((4 * mib)) "$out/c-4m.c"
py=$(python3 -c 'import sysconfig; print(sysconfig.get_paths()["stdlib"])')
[ -f "$out/python-4m.py" ] || find "$py" -maxdepth 1 -name '*.py' -type f | LC_ALL=C sort | fill $((4 * mib)) "$out/python-4m.py"

# Java from a JDK's source archive, shell scripts, SQL, JavaScript and Perl modules from the packages
# here; a language whose files this machine lacks is left out with a note.
pick() {  # pick DEST FIND-ARGS...: 4 MB of the files find lists, or a note
  local dest=$1
  shift
  [ -f "$out/$dest" ] && return
  local list
  list=$( (find "$@" 2>/dev/null || true) | LC_ALL=C sort)
  if [ -z "$list" ]; then
    echo "corpus: no files for $dest on this machine; it is left out" >&2
    return
  fi
  printf '%s\n' "$list" | fill $((4 * mib)) "$out/$dest"
}
if [ ! -f "$out/java-4m.java" ]; then
  src=$(ls /usr/lib/jvm/*/lib/src.zip 2>/dev/null | while read -r z; do [ -f "$z" ] && echo "$z"; done | head -n 1)
  if [ -n "$src" ]; then
    python3 - "$src" "$out/java-4m.java" <<'PY'
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = sorted(n for n in z.namelist() if "/java/util/" in n and n.endswith(".java"))
data = b""
while len(data) < 4 << 20 and names:
    for n in names:
        data += z.read(n)
        if len(data) >= 4 << 20:
            break
# Whole lines only.
open(sys.argv[2], "wb").write(data[:4 << 20].rsplit(b"\n", 1)[0] + b"\n")
PY
  else
    echo "corpus: no JDK source archive for java-4m.java; it is left out" >&2
  fi
fi
pick shell-4m.sh /usr/share /usr/lib /etc -name '*.sh' -type f -size +1k
pick sql-4m.sql /usr/share -name '*.sql' -type f -size +1k
pick js-4m.js /usr/lib/node_modules /usr/share/nodejs /usr/share/javascript -name '*.js' ! -name '*.min.js' -type f -size +1k
pick perl-4m.pl -L /usr/share/perl /usr/share/perl5 -name '*.pm' -type f
# A minified bundle: minified files one after another, a few very long lines each.
pick bundle-4m.js /usr/lib/node_modules /usr/share/nodejs /usr/share/javascript -name '*.min.js' -type f

# The 4 MB multi-line C file joined into one line: same bytes, one line end.
[ -f "$out/oneline-4m.c" ] || { tr '\n' ' ' <"$out/c-4m.c"; echo; } >"$out/oneline-4m.c"

# Long runs: strings and comments of 64 KiB, as minified bundles and generated tables have them.
if [ ! -f "$out/runs-4m.c" ]; then
  python3 - "$out/runs-4m.c" <<'PY'
import sys
chunk = "x" * 65536
parts = []
size = 0
i = 0
while size < 4 * 1024 * 1024:
    if i % 3 == 0:
        s = 'const char* s%d = "%s\\n\\t%s";\n' % (i, chunk, chunk[:100])
    elif i % 3 == 1:
        s = "/* %s */ int v%d = %d;\n" % (chunk, i, i)
    else:
        s = "// %s\n" % chunk
    parts.append(s)
    size += len(s)
    i += 1
open(sys.argv[1], "w").write("".join(parts))
PY
fi
ls -l "$out"
