#!/usr/bin/env bash
# A puzzle level left alone under Xvfb, music and sound switched off: prints the share of one
# core the whole game used over 20 s, measured after 5 s of settling.
#   bash bench/idle.sh [build-release/bin/zorizu-duvazuv] [scene] [game options...]
set -euo pipefail
game=${1:-build-release/bin/zorizu-duvazuv}
scene=${2:-LevelBased}
shift 2 || shift $# || true
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '{"LaunchCounter": 1, "MusicState": 0, "SoundState": 0}\n' >"$data/prefs.json"
export GAME="$game" SCENE="$scene" DATA="$data" EXTRA="$*"
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$GAME" --scene "$SCENE" --stats --data-dir "$DATA" $EXTRA >"$DATA/stats.txt" 2>/dev/null &
  pid=$!
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  sleep 5
  a=$(ticks); t0=$(date +%s.%N)
  sleep 20
  b=$(ticks); t1=$(date +%s.%N)
  kill -TERM $pid; wait $pid || true
  awk -v a=$a -v b=$b -v t0=$t0 -v t1=$t1 -v hz=$(getconf CLK_TCK) \
    "BEGIN { printf \"%.2f %% of a core over %.1f s\\n\", 100 * (b - a) / hz / (t1 - t0), t1 - t0 }"
  cat "$DATA/stats.txt"'
