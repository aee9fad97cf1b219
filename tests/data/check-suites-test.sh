#!/bin/bash
# scripts/check-suites.sh refuses a ctest run that found no test, and one that left out a test
# executable, and passes a whole one. Usage: check-suites-test.sh SOURCE_DIR
set -u
src=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
check() { bash "$src/scripts/check-suites.sh" "$tree" "$tree/log" 2>&1; }

cmake -S "$src/tests/data/suites" -B "$tree" -DWITH_TWO=OFF >/dev/null || fail "configure"
mkdir -p "$tree/bin"
for t in test_one test_two; do printf '#!/bin/sh\n' >"$tree/bin/$t" && chmod +x "$tree/bin/$t"; done
printf 'No tests were found!!!\n' >"$tree/log"
out=$(check) && fail "a run of no test passed: $out"
[[ $out == *"ran no test"* ]] || fail "no reason given: $out"

printf '100%% tests passed, 0 tests failed out of 1\n' >"$tree/log"
out=$(check) && fail "a run without test_two passed: $out"
[[ $out == *test_two* && $out != *test_one* ]] || fail "wrong executable named: $out"

cmake -S "$src/tests/data/suites" -B "$tree" -DWITH_TWO=ON >/dev/null || fail "configure"
printf '100%% tests passed, 0 tests failed out of 2\n' >"$tree/log"
out=$(check) || fail "a whole run failed: $out"
echo "ok"
