#!/bin/bash
# Starts the game in a window on its own Xvfb display, presses Space with xdotool until a shot
# has been fired (the level's intro holds the board still for a moment), then asks the game to
# quit. Usage: windowed-keyboard-shot.sh GAME DATA_DIR STATE_FILE
# Exit 77 when Xvfb or xdotool is missing.
set -u
game=$1 data=$2 state=$3
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
cleanup() {
    [ -n "${gamepid:-}" ] && kill "$gamepid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -f "$fdfile"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
[ -s "$fdfile" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$fdfile")
# No D-Bus session: its autolaunch forks, which can deadlock a sanitized build.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/dev/null}

# The X server's GL driver keeps a few blocks to the end, which a sanitized build would report
# as leaks; the game's own are looked for by every other test.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene LevelBased --level 1 \
    --dump-state "$state" &
gamepid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Zorizu Duvazuv' | head -n1)
[ -n "$window" ] || { echo "no game window"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A few presses, some while the intro or a flight still refuses a shot; the state the game
# writes when it quits counts the shots that landed.
sleep 1.5
for _ in 1 2 3 4 5 6; do
    xdotool key --clearmodifiers space
    sleep 0.5
done
sleep 1.5
kill -TERM "$gamepid"
wait "$gamepid"
status=$?
gamepid=
exit $status
