#!/usr/bin/env bash
# The long run (not part of scripts/test.sh): the bot plays survival for many shots in the
# sanitized build (AddressSanitizer with leak checking, UndefinedBehaviorSanitizer), headless,
# on a throwaway data folder, restarting every game that ends. It fails on a sanitizer report,
# a leak, a stalled bot or a non-zero exit, and on resident memory that grows: it samples the
# game's resident set every few seconds and compares the last sample with the first one taken
# after the warm-up (the first tenth of the run).
#
#   bash scripts/soak.sh [SHOTS]    (default 100000; about 17 shots a second on one core)
#
# ZD_SOAK_SEED picks the first board (default 1); ZD_SOAK_GROWTH_MB the growth allowed (16).
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-100000}
seed=${ZD_SOAK_SEED:-1}
allowed_mb=${ZD_SOAK_GROWTH_MB:-16}
bash scripts/setup.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# No D-Bus session: its autolaunch forks, which can deadlock the sanitized build at start
# (see scripts/test.sh).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null
# A small quarantine, so that freed memory held back to catch late use levels off early.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ZD_WIRING_FATAL=1  # a scene put together wrongly aborts the game, and so fails the run
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZD_SANITIZE=ON -DZD_BUILD_BENCH=OFF >/dev/null
cmake --build build-test -j"$(nproc)" --target zorizu-duvazuv

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/game.log
start=$(date +%s)
# A quarter of the default window: the same game, a quarter of the pixels to draw.
build-test/bin/zorizu-duvazuv --headless --width 288 --height 512 --scene Survival --seed "$seed" \
  --autoplay "$shots" --data-dir "$work/data" --dump-state "$work/state.json" >"$log" 2>&1 &
game=$!

samples=$work/rss
: >"$samples"
while kill -0 "$game" 2>/dev/null; do
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(( $(date +%s) - start )) $rss" >>"$samples"
  sleep 5
done
status=0
wait "$game" || status=$?
seconds=$(( $(date +%s) - start ))

count=$(wc -l <"$samples")
first_line=$(( count / 10 + 1 ))
first=$(sed -n "${first_line}p" "$samples")
last=$(tail -n 1 "$samples")
echo "== soak: $shots shots in $seconds s, exit status $status"
grep -E '^autoplay:' "$log" || true
echo "resident memory (s kB): after the warm-up $first, at the end $last ($count samples)"

failed=0
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$log"; then
  echo "sanitizer report:" >&2
  grep -E -A30 'ERROR: |runtime error:' "$log" | head -n 60 >&2
  failed=1
fi
if [ "$status" -ne 0 ]; then
  echo "the game ended with status $status" >&2
  tail -n 20 "$log" >&2
  failed=1
fi
if ! grep -qE "^autoplay: $shots shots" "$log"; then
  echo "the bot did not play its $shots shots" >&2
  failed=1
fi
if [ -n "$first" ] && [ -n "$last" ]; then
  growth=$(( (${last#* } - ${first#* }) / 1024 ))
  echo "growth after the warm-up: $growth MB (allowed $allowed_mb MB)"
  [ "$growth" -le "$allowed_mb" ] || { echo "resident memory grew by $growth MB" >&2; failed=1; }
fi
exit "$failed"
