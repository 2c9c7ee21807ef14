#!/bin/bash
# Sample: variables, heredocs and quoting.
set -euo pipefail

name="${1:-world}"
count=$#
files=(*.txt)
echo "Hello, $name! # not a comment" 'single $quoted'
echo "args: ${#files[@]} count: $count"

if [ -n "$name" ] && [[ $count -gt 0 ]]; then
  for f in "${files[@]}"; do
    printf '%s\n' "$f"
  done
fi

cat <<EOF
Heredoc with $name and "quotes" and it's text
EOF

url=http://example.org/a#anchor
doneness=1  # keyword prefix: doneness
exit 0
