#!/usr/bin/env bash
# Fails when a ctest run checked nothing: its log (ctest's output) counts no test, or a test
# executable built in the tree has no test in ctest's list. Usage: check-suites.sh TREE LOG
set -euo pipefail
tree=$1 log=$2
ran=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
if [ "${ran:-0}" -eq 0 ]; then
  echo "$tree: ctest ran no test" >&2
  exit 1
fi
# The tree's test executables are its targets named test_*, whether built yet or not (a stale
# file in bin/ from a folder since removed is not one).
targets=$(cmake --build "$tree" --target help 2>/dev/null |
  sed -n 's/^\(\.\.\. \)\{0,1\}\(test_[A-Za-z0-9_]*\)\(:.*\)\{0,1\}$/\2/p' | sort -u)
missing=$(ctest --test-dir "$tree" --show-only=json-v1 | python3 -c '
import json, os, sys
used = {os.path.basename(t["command"][0]) for t in json.load(sys.stdin).get("tests", []) if t.get("command")}
print(" ".join(t for t in sys.argv[1:] if t not in used))' $targets)
if [ -n "$missing" ]; then
  echo "$tree: no test ran from $missing" >&2
  exit 1
fi
echo "$tree: $ran tests"
