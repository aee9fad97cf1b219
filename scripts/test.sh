#!/usr/bin/env bash
# Sets up, builds and runs every test: the source format check, the unit and end-to-end suites
# twice (with AddressSanitizer and UndefinedBehaviorSanitizer, then optimized as players get it),
# short benchmark and fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export ZD_WITH_FUZZ=1
bash scripts/setup.sh
jobs=$(nproc)

# The checked-in .clang-format is the house style; an unformatted file fails the run.
unformatted=$(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -n 50 clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted with clang-format (run clang-format -i on them):" >&2
  echo "$unformatted" >&2
  exit 1
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# No D-Bus session for the tests. Without a bus address libdbus, which SDL starts, launches a
# session bus by forking (X11 autolaunch); in the sanitized build a worker thread can hold the
# sanitizer's allocator lock at that moment and the forked child, which inherits the lock but
# not the thread, waits for it for ever, so the game hangs at start. An address that refuses
# connections makes SDL go without D-Bus, which nothing here needs. (tests/CMakeLists.txt sets
# the same for ctest run by hand.)
export DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZD_SANITIZE=ON -DZD_BUILD_BENCH=OFF >/dev/null
cmake --build build-test -j"$jobs"
log=$(mktemp)
ctest --test-dir build-test --output-on-failure -j"$jobs" 2>&1 | tee "$log"
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)

# The optimized build players get runs the whole suite too; it also builds the benchmarks,
# each run briefly so that they are known to work.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" 2>&1 | tee "$log"
total_release=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
for b in build-release/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null
done

# Kills, EIO and ENOSPC at every write, sync, rename and link of the saves (short form).
bash scripts/storage-faults.sh --quick --game build-release/bin/zorizu-duvazuv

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
  mkdir -p build-fuzz/artifacts
  "$f" -max_total_time="${ZD_FUZZ_SECONDS:-20}" -print_final_stats=0 -artifact_prefix=build-fuzz/artifacts/ "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done
# ---- The browser build: wasm logic suites under node, the page played in headless Chromium ----
bash scripts/web-test.sh
# ----

rm -f "$log"
echo "tests: $(( ${total:-0} + ${total_release:-0} )) passed, 0 failed"
