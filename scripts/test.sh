#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and end-to-end suites (with AddressSanitizer
# and UndefinedBehaviorSanitizer), a headless screenshot, short benchmark and fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export ZD_WITH_FUZZ=1
bash scripts/setup.sh
jobs=$(nproc)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZD_SANITIZE=ON -DZD_BUILD_BENCH=OFF >/dev/null
cmake --build build-test -j"$jobs"
log=$(mktemp)
ctest --test-dir build-test --output-on-failure -j"$jobs" 2>&1 | tee "$log"
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
rm -f "$log"

# Benchmarks: an optimized build, each program run briefly so that they are known to work.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZD_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs"
for b in build-bench/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null
done

# Fuzzers: every parser of outside data gets a short run from its seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BUILD_FUZZ=ON \
  -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
for f in build-fuzz/bin/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f"); name=${name#fuzz_}
  corpus=fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== fuzz $name"
  "$f" -max_total_time="${ZD_FUZZ_SECONDS:-20}" -print_final_stats=0 "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done
echo "tests: ${total:-0} passed, 0 failed"
