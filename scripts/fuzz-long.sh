#!/usr/bin/env bash
# Long fuzz runs, outside CI's time budget: every libFuzzer target in fuzz/ for at least
# ZD_FUZZ_RUNS executions (default a million), each from a copy of its seed corpus. Inputs
# that crash are kept in build-fuzz/artifacts/; the script fails if any target found one.
# Usage: bash scripts/fuzz-long.sh [TARGET...]   (names as in fuzz/, e.g. LaunchOptionsFuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
export ZD_WITH_FUZZ=1
bash scripts/setup.sh
runs=${ZD_FUZZ_RUNS:-1000000}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BUILD_FUZZ=ON \
  -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build-fuzz/bin/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "${f#build-fuzz/bin/fuzz_}")"); done
fi
failed=0
for name in "${targets[@]}"; do
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name"/. "$work"/
  echo "== fuzz $name: $runs executions"
  start=$(date +%s)
  if ! "build-fuzz/bin/fuzz_$name" -runs="$runs" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$name-" "$work" >"$work.log" 2>&1; then
    failed=1
    tail -n 40 "$work.log"
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work.log" | tail -n 2 || true
  echo "   $(( $(date +%s) - start )) s"
  rm -rf "$work" "$work.log"
done
[ "$failed" -eq 0 ] || { echo "a fuzz target failed; inputs in build-fuzz/artifacts/" >&2; exit 1; }
echo "fuzz: ${#targets[@]} targets, $runs executions each, no failure"
