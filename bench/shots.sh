#!/usr/bin/env bash
# Plays a puzzle level as a player would, under Xvfb: a shot a second for 20 s, the finger
# (the mouse) pressed and released at points across the field, and prints the game's --stats.
# Extra arguments go to the game (e.g. --full-redraw).
#   bash bench/shots.sh [build-release/bin/zorizu-duvazuv] [game options...]
set -euo pipefail
game=${1:-build-release/bin/zorizu-duvazuv}
shift || true
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GAME="$game" DATA="$data" EXTRA="$*"
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$GAME" --scene LevelBased --frames 1260 --stats --seed 7 --data-dir "$DATA" $EXTRA 2>/dev/null &
  pid=$!
  window=$(xdotool search --sync --name "Zorizu Duvazuv" | head -n 1)
  sleep 1
  xs=(120 460 200 380 90 300 500 160 420 260 340 60 480 220 400 140 360 280 520 180)
  for x in "${xs[@]}"; do
    xdotool mousemove --window "$window" "$x" 420 mousedown 1 sleep 0.1 mouseup 1
    sleep 0.9
  done
  wait "$pid"'
