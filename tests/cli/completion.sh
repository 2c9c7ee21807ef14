#!/usr/bin/env bash
# Loads the completion script of SHELL (bash, zsh or fish) as the shell itself does and asks it
# for the completions of "chromasyn -O " and "chromasyn -S py", as a user pressing Tab would.
# The languages must be those the tool lists with their aliases, a language of the user's own
# folder among them.
# SCRIPT is an installed completion file; without it, the one the tool prints.
# Usage: tests/cli/completion.sh SHELL CHROMASYN [SCRIPT]
set -euo pipefail
shell=$1
tool=$2
script=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v "$shell" >/dev/null || { echo "$shell is not installed (scripts/install-deps.sh)"; exit 1; }

# The tool on PATH under its own name, the user's folders the test's own, an empty folder to
# complete in.
mkdir -p "$work/bin" "$work/home" "$work/cwd" "$work/data/chromasyn/langDefs"
ln -s "$tool" "$work/bin/chromasyn"
printf '$keywords(kwa)=x\n' >"$work/data/chromasyn/langDefs/pyuser.lang"
export PATH=$work/bin:$PATH HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
if [ -z "$script" ]; then
  script=$work/$([ "$shell" = zsh ] && echo _chromasyn || echo "chromasyn.$shell")
  "$tool" --completion "$shell" >"$script"
fi
mkdir -p "$work/zsh"
cp "$script" "$work/zsh/_chromasyn"
cd "$work/cwd"

# Each prints the candidates, one per line.
ask_bash() {
  bash --norc --noprofile -c '
    source "$2"
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$1 COMP_POINT=${#1}
    function=$(complete -p chromasyn | sed "s/.* -F \([^ ]*\) .*/\1/")
    "$function" chromasyn "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"' ask "$1" "$script"
}

ask_fish() {
  fish --no-config -c 'source $argv[2]; complete -C $argv[1]' "$1" "$script" |
    cut -f 1
}

# zsh completes only in its line editor: an interactive zsh in a pseudo-terminal, with compadd
# wrapped to print what it is given and a key that completes and then prints an end marker. The
# markers are put together when printed, so that the terminal's echo of the typed lines never
# reads as one.
ask_zsh() {
  timeout 60 zsh -f -c '
    zmodload zsh/zpty
    zpty z zsh -f -i
    zpty -w z "PS1=; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D"
    zpty -w z "p=MAT q=CH:; compadd() { local -a m; builtin compadd -A m \"\$@\"; print -rl -- \${m/#/\$p\$q}; builtin compadd \"\$@\"; }"
    zpty -w z "done-key() { zle complete-word; print -r -- END\$((1+1)); }; zle -N done-key; bindkey ^T done-key"
    zpty -n -w z "$2"$'"'"'\C-t'"'"'
    while zpty -r z line; do
      line=${${line//$'"'"'\r'"'"'/}//$'"'"'\n'"'"'/}
      [[ $line == *END2* ]] && break
      [[ $line == *MATCH:* ]] && print -r -- ${line##*MATCH:}
    done
    zpty -d z' ask "$work/zsh" "$1"
}

failed=0
check() {
  local line=$1 expected=$2 got
  got=$("ask_$shell" "$line" | sort -u | tr '\n' ' ')
  if [ "$got" = "$expected" ]; then
    echo "$shell: '$line' -> $got"
  else
    echo "$shell: '$line' gives '$got', expected '$expected'"
    failed=1
  fi
}

check "chromasyn -O " "ansi html html32 latex rtf tex truecolor xhtml xml xterm256 "
# Every name the listing shows, the aliases of its "(also: a, b)" among them.
listing=$(chromasyn --list-langs)
languages=$({
  awk '{ print $1 }' <<<"$listing"
  grep -o '(also: .*)$' <<<"$listing" | sed 's/^(also: //; s/)$//; s/, /\n/g'
} | grep '^py' | sort -u | tr '\n' ' ')
for name in python pyuser python3; do
  case " $languages" in *" $name "*) ;; *) echo "no $name in: $languages"; exit 1 ;; esac
done
check "chromasyn -S py" "$languages"
# Names that only an alias has, one of them with characters the shells treat specially.
check "chromasyn -S gola" "golang "
check "chromasyn -S c+" "c++ "
exit $failed
