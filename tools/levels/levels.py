#!/usr/bin/env python3
"""Authoring tool for the puzzle level catalogue.

The levels are drawn as pictures in tools/levels/levels.pic; `build` turns them into the catalogue
that ships (Game/Resources/Data/Levels/levels.txt), `pictures` turns a catalogue back into
pictures. `play` has the game itself rate the pictured levels (its --level-report: the game's bot
plays each level on the game's own rules), and `report` rates the shipped catalogue and writes
the committed report (tools/levels/report.txt, its curve report.png) and the par of each level
that the stars count against (Game/Resources/Data/Levels/par.txt).

Picture format: a level starts with a line "== <title>"; then up to 12 rows of 9 cells separated
by white space, odd rows indented by one space as they sit on the board. A cell is a colour code
or "." for an empty cell. Missing rows at the bottom are empty. Lines starting with "#" are
comments.

    python3 tools/levels/levels.py build
    python3 tools/levels/levels.py play --games 20 [--levels 3,7-9]
    python3 tools/levels/levels.py report

The game is build-release/bin/zorizu-duvazuv unless --game names another.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ROWS, COLUMNS = 12, 9
CODES = ["R", "Y", "G", "B", "P", "C"]  # bubble type order of the colour table
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(HERE, "levels.pic")
CATALOGUE = os.path.join(ROOT, "Game", "Resources", "Data", "Levels", "levels.txt")
PAR = os.path.join(ROOT, "Game", "Resources", "Data", "Levels", "par.txt")
REPORT = os.path.join(HERE, "report.txt")
CURVE = os.path.join(HERE, "report.png")
GAME = os.path.join(ROOT, "build-release", "bin", "zorizu-duvazuv")

NEIGHBOURS = (
    ((1, 0), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1)),
    ((1, 0), (1, 1), (0, 1), (-1, 0), (0, -1), (1, -1)),
)


# --- pictures and catalogue


def read_pictures(path):
    levels, titles, current = [], [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.strip().startswith("#"):
                continue
            if line.startswith("=="):
                current = []
                levels.append(current)
                titles.append(line[2:].strip())
                continue
            if not line.strip():
                continue
            if current is None:
                sys.exit(f"{path}:{number}: a row before the first level")
            cells = line.split()
            if len(cells) != COLUMNS:
                sys.exit(f"{path}:{number}: {len(cells)} cells, expected {COLUMNS}")
            for c in cells:
                if c != "." and c not in CODES:
                    sys.exit(f"{path}:{number}: unknown cell '{c}'")
            current.append([-1 if c == "." else CODES.index(c) for c in cells])
            if len(current) > ROWS:
                sys.exit(f"{path}:{number}: more than {ROWS} rows")
    grids = [rows + [[-1] * COLUMNS for _ in range(ROWS - len(rows))] for rows in levels]
    return grids, titles


def catalogue_line(grid):
    return ",".join("" if t < 0 else CODES[t] for row in grid for t in row)


def read_catalogue(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    grids = []
    for line in text.splitlines():
        codes = line.strip().replace(" ", "").split(",")
        codes += [""] * (ROWS * COLUMNS - len(codes))
        grids.append([[CODES.index(c) if c in CODES else -1 for c in codes[r * COLUMNS:(r + 1) * COLUMNS]]
                      for r in range(ROWS)])
    return grids


def picture(grid):
    last = max([r for r in range(ROWS) if any(t >= 0 for t in grid[r])], default=0)
    out = []
    for r in range(last + 1):
        out.append((" " if r % 2 else "") + " ".join("." if t < 0 else CODES[t] for t in grid[r]))
    return "\n".join(out)


def problems(grid):
    found = []
    if not any(t >= 0 for row in grid for t in row):
        return ["no bubbles"]
    found += [f"row {ROWS - 1}, column {c}: bottom row" for c in range(COLUMNS) if grid[ROWS - 1][c] >= 0]
    linked = {(0, c) for c in range(COLUMNS) if grid[0][c] >= 0}
    stack = list(linked)
    while stack:
        r, c = stack.pop()
        for dc, dr in NEIGHBOURS[r % 2]:
            nr, nc = r + dr, c + dc
            if 0 <= nr < ROWS and 0 <= nc < COLUMNS and grid[nr][nc] >= 0 and (nr, nc) not in linked:
                linked.add((nr, nc))
                stack.append((nr, nc))
    found += [f"row {r}, column {c}: floating" for r in range(ROWS) for c in range(COLUMNS)
              if grid[r][c] >= 0 and (r, c) not in linked]
    return found


def parse_selection(text, count):
    if not text:
        return list(range(1, count + 1))
    chosen = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        chosen += list(range(int(a), int(b or a) + 1))
    return chosen


def run_report(game, files, games, picture=None):
    """The game's own --level-report: its table and summary, from the header line on."""
    command = [game, "--level-report", *files, "--games", str(games)]
    if picture:
        command += ["--report-picture", picture]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    try:
        run = subprocess.run(command, capture_output=True, text=True, env=env)
    except OSError as error:
        sys.exit(f"{game}: {error.strerror} (build the game first, or name it with --game)")
    lines = run.stdout.splitlines()
    header = next((k for k, line in enumerate(lines) if line.startswith("level  games")), None)
    if header is None:
        sys.exit(run.stdout + run.stderr + f"{game}: no report")
    return lines[:header], lines[header:]


def par_lines(table):
    """The par of each level: the bot's median shots of a won game, rounded up (0 if never won)."""
    pars = []
    for line in table[1:]:
        cells = line.split()
        if not cells or not cells[0].isdigit():
            break
        median = cells[4]
        pars.append(str(-(-int(float(median) * 2) // 2)) if median != "-" else "0")
    return pars


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=GAME, help="the game executable")
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("build", help="pictures -> catalogue")
    pictures = sub.add_parser("pictures", help="catalogue -> pictures (to stdout)")
    pictures.add_argument("catalogue", nargs="?", default=CATALOGUE)
    bot = sub.add_parser("play", help="the game's bot rates the pictured levels")
    bot.add_argument("--games", type=int, default=20)
    bot.add_argument("--levels", default="")
    report = sub.add_parser("report", help="rate the shipped catalogue; write the report, its curve and the par")
    report.add_argument("--games", type=int, default=20)
    args = parser.parse_args()

    if args.command == "pictures":
        for n, grid in enumerate(read_catalogue(args.catalogue), 1):
            print(f"== level {n}\n{picture(grid)}\n")
        return

    if args.command == "report":
        _, table = run_report(args.game, [], args.games, CURVE)
        table = [line for line in table if not line.startswith("curve drawn")]
        with open(REPORT, "w", encoding="utf-8", newline="\n") as f:
            f.write(f"# python3 tools/levels/levels.py report  (--level-report --games {args.games})\n")
            f.write("\n".join(table) + "\n")
        with open(PAR, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(par_lines(table)) + "\n")
        print("\n".join(table))
        print(f"written: {os.path.relpath(REPORT, ROOT)}, {os.path.relpath(CURVE, ROOT)}, {os.path.relpath(PAR, ROOT)}")
        return

    grids, titles = read_pictures(PICTURES)
    bad = False
    for n, grid in enumerate(grids, 1):
        for p in problems(grid):
            print(f"level {n} ({titles[n - 1]}): {p}")
            bad = True
    if bad:
        sys.exit(1)

    if args.command == "build":
        os.makedirs(os.path.dirname(CATALOGUE), exist_ok=True)
        with open(CATALOGUE, "w", encoding="utf-8", newline="\n") as f:
            for grid in grids:
                f.write(catalogue_line(grid) + "\n")
        print(f"{len(grids)} levels written to {os.path.relpath(CATALOGUE, ROOT)}")
        return

    chosen = parse_selection(args.levels, len(grids))
    with tempfile.TemporaryDirectory() as folder:
        chosen_file = os.path.join(folder, "chosen.txt")
        with open(chosen_file, "w", encoding="utf-8", newline="\n") as f:
            for n in chosen:
                f.write(catalogue_line(grids[n - 1]) + "\n")
        problems_found, table = run_report(args.game, [chosen_file], args.games)
    if problems_found:
        print("\n".join(problems_found))
    # The report numbers the chosen levels from 1: back to their numbers, with their titles.
    print(f"{table[0]}  title")
    for k, n in enumerate(chosen):
        print(f"{n:>5}{table[k + 1][5:]}  {titles[n - 1]}")
    for line in table[len(chosen) + 1:]:
        print(re.sub(r"level (\d+)", lambda m: f"level {chosen[int(m.group(1)) - 1]}", line))


if __name__ == "__main__":
    main()
