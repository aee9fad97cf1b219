#!/usr/bin/env bash
# Sets up, builds and runs every test: the source format check, the unit and end-to-end suites
# twice (with AddressSanitizer and UndefinedBehaviorSanitizer, then optimized as players get it),
# short benchmark and fuzz runs. --quick builds and runs only the sanitized suite (the edit-test
# cycle; not what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = "--quick" ]; then quick=1; fi
export ZD_WITH_FUZZ=1
bash scripts/setup.sh
jobs=$(nproc)

# The browser build's libraries are built from source the first time (minutes: downloads, then
# mostly one configure script at a time), so they are made in the background while the desktop
# trees build; a later run finds them in their cache at once. The browser tests wait for them.
deps_pid=
if [ "$quick" = 0 ]; then
  ZD_WITH_WEB=1 ZD_WITH_WEB_TESTS=1 bash scripts/setup.sh
  deps_log=$(mktemp)
  bash scripts/web-deps.sh >"$deps_log" 2>&1 &
  deps_pid=$!
  trap '[ -n "$deps_pid" ] && kill "$deps_pid" 2>/dev/null; true' EXIT
fi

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

# A tree's cached options may come from another script (play.sh builds build-release without
# tests), so each configure gives every option this script relies on; a ctest run that ran no
# test, or none of some test executable, fails the run (scripts/check-suites.sh).
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZD_SANITIZE=ON -DZD_WERROR=ON -DZD_BUILD_TESTS=ON -DZD_BUILD_BENCH=OFF -DZD_BUILD_FUZZ=OFF >/dev/null
cmake --build build-test -j"$jobs"
# clang-tidy (.clang-tidy) on the C++ files changed since the merge-base with main, or HEAD~1.
bash scripts/tidy.sh
log=$(mktemp)
ctest --test-dir build-test --output-on-failure -j"$jobs" 2>&1 | tee "$log"
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
bash scripts/check-suites.sh build-test "$log"
if [ "$quick" = 1 ]; then
  rm -f "$log"
  echo "tests: ${total:-0} passed, 0 failed"
  exit 0
fi

# The optimized build players get runs the whole suite too; it also builds the benchmarks,
# each run briefly so that they are known to work.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZD_SANITIZE=OFF -DZD_WERROR=ON -DZD_BUILD_TESTS=ON -DZD_BUILD_BENCH=ON -DZD_BUILD_FUZZ=OFF >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" 2>&1 | tee "$log"
total_release=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
bash scripts/check-suites.sh build-release "$log"
benches=0
for b in build-release/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null
  benches=$((benches + 1))
done
if [ "$benches" -eq 0 ]; then
  echo "build-release: no benchmark was built" >&2
  exit 1
fi

# Kills, EIO and ENOSPC at every write, sync, rename and link of the saves (short form).
bash scripts/storage-faults.sh --quick --game build-release/bin/zorizu-duvazuv

# Fuzzers: every parser of outside data gets a short run from its seed corpus.
# Line tables are enough for the fuzzers' stack traces and build a fifth faster than full -g.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BUILD_FUZZ=ON \
  -DZD_SANITIZE=OFF -DZD_WERROR=OFF -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
# Only the fuzz targets and what they link (not the game's window and SDL backend).
fuzz_targets=()
for src in fuzz/*.cpp; do fuzz_targets+=("fuzz_$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j"$jobs" --target "${fuzz_targets[@]}"
# Each target runs on one core: as many at once as there are cores, each reported when done.
mkdir -p build-fuzz/artifacts
fuzz_one() {
  local f=$1 name corpus work status=0
  name=$(basename "$f"); name=${name#fuzz_}
  corpus=fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  "$f" -max_total_time="${ZD_FUZZ_SECONDS:-20}" -print_final_stats=0 -artifact_prefix=build-fuzz/artifacts/ \
    "$work" >"$work.log" 2>&1 || status=$?
  local report
  report=$(echo "== fuzz $name"; tail -n 2 "$work.log")
  printf '%s\n' "$report"
  rm -rf "$work" "$work.log"
  return $status
}
fuzz_pids=()
for f in build-fuzz/bin/fuzz_*; do
  [ -x "$f" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  fuzz_one "$f" &
  fuzz_pids+=($!)
done
fuzz_failed=0
for pid in "${fuzz_pids[@]}"; do wait "$pid" || fuzz_failed=1; done
if [ "$fuzz_failed" = 1 ]; then
  echo "a fuzz target failed (its input is kept under build-fuzz/artifacts/)" >&2
  exit 1
fi
# ---- The browser build: wasm logic suites under node, the page played in headless Chromium ----
if ! wait "$deps_pid"; then
  deps_pid=
  echo "the browser build's libraries could not be built:" >&2
  cat "$deps_log" >&2
  exit 1
fi
deps_pid=
rm -f "$deps_log"
bash scripts/web-test.sh
# ----

rm -f "$log"
echo "tests: $(( ${total:-0} + ${total_release:-0} )) passed, 0 failed"
