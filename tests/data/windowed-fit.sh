#!/bin/bash
# Three starts of the game in a window on a 1366 x 768 Xvfb screen sharing one data folder, as a
# player on a small laptop screen would meet it: the first window (its size and icon), resized;
# the second start (its size, the OpenGL answer remembered), F11; the third start (fullscreen,
# after the remembered answer was damaged), Alt+Enter. Prints "name value" lines for the test,
# and the game's log. Usage: windowed-fit.sh GAME DATA_DIR
# Exit 77 when Xvfb, xdotool or xprop is missing.
set -u
game=$1 data=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null || exit 77
mkdir -p "$data"

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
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
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/dev/null}

start() {  # start N: the game in the main menu, its log in $data/log-N
    # The X server's GL driver keeps a few blocks to the end (see windowed-keyboard-shot.sh).
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$game" --data-dir "$data" --scene MainMenu >"$data/log-$1" 2>&1 &
    gamepid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Zorizu Duvazuv' | head -n1)
    [ -n "$window" ] || { echo "no game window"; cat "$data/log-$1"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
}
# Waits (at most 15 s: a sanitized build on a busy machine is slow) until the command succeeds.
wait_for() {
    for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
    return 1
}
prefs_have() { tr -d ' \n' <"$data/prefs.json" 2>/dev/null | grep -q "$1"; }
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
sized() { xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: $1"; }
geometry() {  # geometry NAME: prints NAME_w, NAME_h, NAME_x, NAME_y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$1_w $WIDTH"; echo "$1_h $HEIGHT"; echo "$1_x $X"; echo "$1_y $Y"
}
stop() {
    kill -TERM "$gamepid"
    wait "$gamepid"
    echo "exit_$1 $?"
    gamepid=
    echo "prefs_$1 $(tr -d ' \n' <"$data/prefs.json")"
}

start 1
geometry first
wait_for has_icon
icon=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -n1)
echo "icon ${icon:-none}"
xdotool windowsize "$window" 432 700
wait_for prefs_have '"WindowHeight":700'
echo "prefs_settled $(tr -d ' \n' <"$data/prefs.json")"  # kept before the game ends
stop 1

start 2
geometry kept
xdotool key --clearmodifiers F11
wait_for prefs_have '"FullscreenState":1'
stop 2

printf '{"format": 1, "entries": [{"key": ' >"$data/renderer-probe.json"  # torn
start 3
xdotool key --clearmodifiers alt+Return
wait_for prefs_have '"FullscreenState":0'
wait_for sized 432x700
geometry back
stop 3
echo "cache $(tr -d ' \n' <"$data/renderer-probe.json")"
for n in 1 2 3; do sed "s/^/log_$n: /" "$data/log-$n"; done
exit 0
