#!/usr/bin/env bash
# The include check passes on this tree and rejects the fixture's one upward
# include, naming its file and line and nothing else.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=$top/scripts/check-includes

if ! out=$("$check" "$top" 2>&1); then
  printf 'the tree fails the include check:\n%s\n' "$out"
  exit 1
fi

out=$("$check" "$top/tests/scripts/fixtures/upward" 2>&1)
rc=$?
expected='src/platform/Upward.h:5: platform (floor 1) includes tray (floor 7), a floor above it'
if [ "$rc" -eq 0 ] || [ "$out" != "$expected" ]; then
  printf 'the upward include was not rejected as expected (exit %s):\n%s\n' "$rc" "$out"
  exit 1
fi
echo "include check: tree clean, upward include rejected"
