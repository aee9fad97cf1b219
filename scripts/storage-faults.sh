#!/usr/bin/env bash
# Attacks the game's saves with strace's fault injection. For each starting folder (a player's,
# a fresh installation, a damaged one) it first runs the game once to find every write, sync,
# rename and link of the preferences and the survival save, and every open and lock of the
# folder's lock file, then runs it again for each of those calls with a kill, EIO or ENOSPC at
# exactly that call, and a clean start after each.
# After every run: the preferences and the save hold the old or a new content (byte for byte),
# a damaged file's bytes are still there (in place or in a kept copy), a failed run left no
# temporary file and still ended normally; after every clean start no temporary file is left.
# A read of either file that fails with EIO must leave it as it was. Then two games at once on
# one folder, each call of one of them faulted while the other plays on: the other ends
# normally, every start is counted once, and nothing is left half written.
#
#   bash scripts/storage-faults.sh [--quick] [--game PATH]
#
# --quick tries one fault per call (kill, EIO, ENOSPC in turn) instead of all three, and of the
# two games only the faults at the lock and at the first save's rename.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
game=build-release/bin/zorizu-duvazuv
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --game) game=$2; shift ;;
    -h | --help) sed -n '2,17s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "storage-faults: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done
for tool in strace python3; do
  command -v "$tool" >/dev/null || { echo "storage-faults: needs $tool" >&2; exit 1; }
done
[ -x "$game" ] || { echo "storage-faults: no game at '$game' (build it first)" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ZD_WIRING_FATAL=1  # a scene put together wrongly aborts the game, and so fails the drill
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$game" "$work" "$quick" <<'EOF'
import json, os, re, subprocess, sys

PREFS, SAVE, LOCK = "prefs.json", "cookie.dat", ".zd-saves.lock"
CALLS = "write,fsync,rename,link,openat,flock"
HEADER = bytes([0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0])


def save_file(document):
    body = document.encode()
    n, length = len(body), b""
    while n >= 0x80:
        length += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return HEADER + length + bytes([n]) + body + b"\x0b"


START = {
    "player": {
        PREFS: b'{"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, "LaunchCounter": 14, '
               b'"MusicState": 0, "SoundState": 1}',
        SAVE: save_file('{"best_score":980,"current_score":45,"flag":"N","opened_level":3,'
                        '"bubble_type":"0,1,-1,"}'),
    },
    "fresh": {},
    "damaged": {
        PREFS: b'{"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, "LaunchCou',
        SAVE: save_file('{"best_score":980,"current_score":45,"flag":"N"')[:-1],
    },
}


def fail(message):
    print("storage-faults: " + message, file=sys.stderr)
    sys.exit(1)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def setup(scenario, folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for name, content in START[scenario].items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


# strace -xx writes every byte of paths and data as \xNN.
HEX = r'((?:\\x[0-9a-f]{2})*)'
CALL = re.compile(r'^(\w+)\((?:\d+<' + HEX + '>|"' + HEX + '")')
WRITE = re.compile(r'^write\(\d+<' + HEX + '>, "' + HEX + '"')


def unhex(text):
    return bytes.fromhex(text.replace("\\x", ""))


def trace_lines(trace):
    """The calls of the game's main thread (its id is the process id, the first one seen)."""
    main = None
    for line in open(trace):
        pid, _, rest = line.partition(" ")
        main = main or pid
        if pid == main:
            yield rest.lstrip()


def points(trace, folder):
    """Every call on the data folder, as (name, ordinal among the thread's calls of that name)."""
    counts, found = {}, []
    for line in trace_lines(trace):
        m = CALL.match(line)
        if not m:
            continue
        name = m.group(1)
        counts[name] = counts.get(name, 0) + 1
        path = unhex(m.group(2) or m.group(3) or "").decode(errors="replace")
        # Opens count only for the lock: the saves' own opens fail like their writes.
        if name == "openat" and not path.endswith("/" + LOCK):
            continue
        if path == folder or path.startswith(folder + "/"):
            found.append((name, counts[name]))
    return found


def versions(trace, folder):
    """What each save wrote: the content of every temporary file, written in one call."""
    found = {PREFS: [], SAVE: []}
    for line in trace_lines(trace):
        m = WRITE.match(line)
        if not m:
            continue
        path = unhex(m.group(1)).decode(errors="replace")
        if path.startswith(folder + "/"):
            base = os.path.basename(path).split(".tmp")[0]
            if base in found:
                found[base].append(unhex(m.group(2)))
    return found


def files(folder):
    return {n: read(os.path.join(folder, n)) for n in (PREFS, SAVE)}


def run(game, folder, work, strace_options):
    """One start of the game, traced; returns its exit status and what the files held before."""
    before = files(folder)
    trace = os.path.join(work, "run.trace")
    # The seccomp filter makes strace stop only at the traced calls, but it cannot deliver an
    # injected signal; kills run without it. Calls are counted the same either way.
    fast = [] if any("signal=" in option for option in strace_options) else ["--seccomp-bpf"]
    command = ["strace", "-f"] + fast + ["-qq", "-y", "-xx", "-s", "1048576", "-e", "trace=" + CALLS,
               "-o", trace] + strace_options + [game, "--headless", "--frames", "1", "--data-dir", folder]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    status = result.returncode if result.returncode >= 0 else 128 - result.returncode
    return status, before, trace, result.stdout


def check(scenario, folder, before, trace, when, allow_temp):
    """After one run: each file holds what it held before the run, or one whole save of the run."""
    written = versions(trace, folder)
    names = sorted(os.listdir(folder))
    temps = [n for n in names if ".tmp" in n]
    if temps and not allow_temp:
        fail(f"{when}: temporary files left: {temps}")
    for name in (PREFS, SAVE):
        now = read(os.path.join(folder, name))
        if now != before[name] and now not in written[name]:
            shown = None if now is None else now[:80]
            fail(f"{when}: {name} holds neither the old nor a new content: {shown!r}")
        if scenario == "damaged":
            damaged = START[scenario][name]
            kept = [read(os.path.join(folder, n)) for n in names if n.startswith(name + ".bad-")]
            if now != damaged and damaged not in kept:
                fail(f"{when}: the damaged {name} was replaced without being kept")
    stray = [n for n in names if n not in (PREFS, SAVE, LOCK) and ".bad-" not in n and ".tmp" not in n]
    if stray:
        fail(f"{when}: unexpected files {stray}")


def main(game, work, quick):
    folder = os.path.join(work, "data")
    runs = 0
    for scenario in (["damaged"] if quick else ["player", "fresh", "damaged"]):
        setup(scenario, folder)
        status, _, trace, _ = run(game, folder, work, [])
        found = points(trace, folder)
        if status != 0 or not found:
            fail(f"{scenario}: the reference run ended with {status} and saw {len(found)} calls on the saves")
        for i, (call, nth) in enumerate(found):
            for fault in (["kill", "EIO", "ENOSPC"][i % 3:][:1] if quick else ["kill", "EIO", "ENOSPC"]):
                when = f"{scenario}, {fault} at {call} #{nth}"
                setup(scenario, folder)
                if fault == "kill":
                    status, before, trace, out = run(game, folder, work, ["-e", f"inject={call}:signal=KILL:when={nth}"])
                    if status != 137:
                        fail(f"{when}: the game was not killed (status {status})")
                    check(scenario, folder, before, trace, when, allow_temp=True)
                else:
                    status, before, trace, out = run(game, folder, work, ["-e", f"inject={call}:error={fault}:when={nth}"])
                    if status != 0:
                        fail(f"{when}: the game ended with {status}:\n" + out.decode(errors="replace"))
                    check(scenario, folder, before, trace, when, allow_temp=False)
                status, before, trace, out = run(game, folder, work, [])
                if status != 0:
                    fail(f"{when}: the clean start ended with {status}:\n" + out.decode(errors="replace"))
                check(scenario, folder, before, trace, when + ", then a clean start", allow_temp=False)
                runs += 2
        print(f"storage-faults: {scenario}: {len(found)} calls on the saves, each survived")
    # A read that fails is not a damaged file: nothing may replace what the player has.
    for name in (PREFS, SAVE):
        setup("player", folder)
        before = files(folder)
        command = ["strace", "-qq", "-o", os.devnull, "-P", os.path.join(folder, name), "-e", "trace=read",
                   "-e", "inject=read:error=EIO", game, "--headless", "--frames", "1", "--data-dir", folder]
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        out = result.stdout.decode(errors="replace")
        if result.returncode != 0:
            fail(f"EIO reading {name}: the game ended with {result.returncode}")
        if "Input/output error" not in out:
            fail(f"EIO reading {name}: the fault did not reach the game:\n{out}")
        if read(os.path.join(folder, name)) != before[name]:
            fail(f"EIO reading {name}: the file was changed although it could not be read")
        runs += 1
    runs += pairs(game, work, folder, quick)
    print(f"storage-faults: {runs} runs, no player data lost")


def launches(folder):
    try:
        return json.loads(read(os.path.join(folder, PREFS)) or b"{}").get("LaunchCounter", 0)
    except ValueError:
        fail(f"{PREFS} is not JSON after two games: {read(os.path.join(folder, PREFS))[:80]!r}")


def pairs(game, work, folder, quick):
    """Two games at once on the player's folder; one of them faulted at each of its calls."""
    plain = [game, "--headless", "--frames", "20", "--data-dir", folder]
    setup("player", folder)
    status, _, trace, _ = run(game, folder, work, [])
    found = points(trace, folder)
    if quick:
        found = [(c, n) for c, n in found if c in ("openat", "flock")] + [(c, n) for c, n in found if c == "rename"][:1]
    runs = 0
    for i, (call, nth) in enumerate([(None, 0)] + found):
        faults = [None] if call is None else ["kill", "EIO"][i % 2:][:1] if quick else ["kill", "EIO"]
        for fault in faults:
            when = "two games" + (f", {fault} at {call} #{nth} of one" if call else "")
            setup("player", folder)
            before = launches(folder)
            other = subprocess.Popen(plain, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            options = [] if fault is None else \
                ["-e", f"inject={call}:" + ("signal=KILL" if fault == "kill" else "error=EIO") + f":when={nth}"]
            status, _, trace, out = run(game, folder, work, options)
            other_out = other.communicate()[0]
            if other.returncode != 0:
                fail(f"{when}: the other game ended with {other.returncode}:\n" + other_out.decode(errors="replace"))
            if status != (137 if fault == "kill" else 0):
                fail(f"{when}: the faulted game ended with {status}:\n" + out.decode(errors="replace"))
            status, _, _, out = run(game, folder, work, [])
            if status != 0:
                fail(f"{when}: the clean start ended with {status}:\n" + out.decode(errors="replace"))
            names = os.listdir(folder)
            if any(".tmp" in n for n in names):
                fail(f"{when}: temporary files left after a clean start: {names}")
            # The other game and the clean start always count; the faulted one may have died
            # before its count was written.
            now = launches(folder)
            if not before + 2 <= now <= before + 3 or (fault is None and now != before + 3):
                fail(f"{when}: the launch counter went from {before} to {now}")
            runs += 3
    print(f"storage-faults: two games at once: {len(found)} calls of one faulted, the other played on")
    return runs


main(sys.argv[1], sys.argv[2], sys.argv[3] == "1")
EOF
