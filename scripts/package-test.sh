#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, installed with dpkg -i, the README's
# examples, a language of the user's own and the shell completions run against the installed
# tool, a program built against the installed library, then removed, and nothing of it may stay
# behind. dpkg needs root, as in CI; run as another user, it says so and does nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ "$(id -u)" -ne 0 ]; then
  echo "package test: dpkg -i needs root; not run"
  exit 0
fi
# dpkg-shlibdeps and file find the package's dependencies; the shells load the completions.
"$root/scripts/install-deps.sh" dpkg-dev file zsh fish
BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null
rm -f "$build"/chromasyn_*.deb
cmake --build "$build" --target package >"$build/package.log" 2>&1 || { cat "$build/package.log"; exit 1; }
deb=$(ls "$build"/chromasyn_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libpcre2-8 || { echo "no PCRE2 among the dependencies"; exit 1; }

if [ -e /usr/bin/chromasyn ] && ! dpkg -S /usr/bin/chromasyn >/dev/null 2>&1; then
  echo "/usr/bin/chromasyn exists and belongs to no package; not overwriting it"
  exit 1
fi
work=$(mktemp -d)
cleanup() {
  dpkg -s chromasyn >/dev/null 2>&1 && dpkg -P chromasyn >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
dpkg -i "$deb" >/dev/null
dpkg -L chromasyn >"$work/files"
tool=/usr/bin/chromasyn
[ -x "$tool" ] || { echo "the package installs no $tool"; exit 1; }

# The README's examples, each line as it stands, in a folder of sources named as they are there.
mkdir -p "$work/run/src" "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/user-data XDG_CONFIG_HOME=$work/user-config
cd "$work/run"
cp "$root/tests/samples/sample.cpp" main.cpp
cp "$root/tests/samples/sample.c" src/a.c
cp "$root/tests/samples/sample.c" src/b.h
cp "$root/tests/samples/sample.py" script
examples=0
while IFS= read -r line; do
  command=${line%%#*}
  examples=$((examples + 1))
  if ! PATH=/usr/bin:/bin bash -c "$command" >"$work/out" 2>"$work/err"; then
    echo "README example failed: $command"
    cat "$work/err"
    exit 1
  fi
done < <(sed -n '/^One invocation per format:/,/^```$/p' "$root/README.md" | grep '^chromasyn ')
[ "$examples" -ge 10 ] || { echo "only $examples examples found in the README"; exit 1; }
[ -f tree/index.html ] && [ -f out/index.html ] || { echo "the batch and tree examples wrote no index"; exit 1; }

# A language of the user's own, as the README tells how to add one.
mkdir -p "$XDG_DATA_HOME/chromasyn/langDefs"
printf '$keywords(kwa)=own\n' >"$XDG_DATA_HOME/chromasyn/langDefs/own.lang"
printf '$ext(own)=own\n' >"$XDG_DATA_HOME/chromasyn/filetypes.conf"
printf 'own x\n' >prog.own
[ "$("$tool" -f prog.own)" = '<span class="hl kwa">own</span> x' ] || { echo "the user's language is not used"; exit 1; }

# The installed completions, from the places each shell reads, and the installed man pages.
bash "$root/tests/cli/completion.sh" bash "$tool" /usr/share/bash-completion/completions/chromasyn
bash "$root/tests/cli/completion.sh" zsh "$tool" /usr/share/zsh/vendor-completions/_chromasyn
bash "$root/tests/cli/completion.sh" fish "$tool" /usr/share/fish/vendor_completions.d/chromasyn.fish
for page in man1/chromasyn.1 man5/chromasyn-lang.5; do
  grep -q "/usr/share/man/$page" "$work/files" || { echo "no $page in the package"; exit 1; }
done

# Someone else's program against the installed library and headers.
printf '#include <chromasyn/chromasyn.h>\nint main() { return chromasyn::createGenerator(chromasyn::Html) ? 0 : 1; }\n' >user.cpp
g++ -std=c++17 user.cpp -o user $(pkg-config --cflags --libs chromasyn) && ./user ||
  { echo "a program does not build against the installed library"; exit 1; }

dpkg -r chromasyn >/dev/null
left=0
while IFS= read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path"
    left=1
  fi
done <"$work/files"
[ ! -e /usr/share/chromasyn ] || { echo "left behind: /usr/share/chromasyn"; left=1; }
[ "$left" -eq 0 ]
echo "package: $(basename "$deb") installed, $examples README examples and the completions of three shells run, removed cleanly"
