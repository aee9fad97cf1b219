#!/usr/bin/env python3
"""Authoring tool for the puzzle level catalogue.

The levels are drawn as pictures in tools/levels/levels.pic; `build` turns them into the catalogue
that ships (Game/Resources/Data/Levels/levels.txt), `pictures` turns a catalogue back into
pictures, and `play` lets a simple bot play each level many times to estimate how many shots it
takes and how often it is won.

Picture format: a level starts with a line "== <title>"; then up to 12 rows of 9 cells separated
by white space, odd rows indented by one space as they sit on the board. A cell is a colour code
or "." for an empty cell. Missing rows at the bottom are empty. Lines starting with "#" are
comments.

    python3 tools/levels/levels.py build
    python3 tools/levels/levels.py play --games 200 [--levels 3,7-9]
"""

import argparse
import math
import multiprocessing
import os
import random
import sys

ROWS, COLUMNS = 12, 9
CODES = ["R", "Y", "G", "B", "P", "C"]  # bubble type order of the colour table
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(HERE, "levels.pic")
CATALOGUE = os.path.join(ROOT, "Game", "Resources", "Data", "Levels", "levels.txt")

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


# --- a model of the board, for the bot

# The shape of the board the tests build (one bubble = one unit). With it the model lands every
# shot in the same cell as the game's board does.
ROW_HEIGHT = 0.875  # in bubble widths
LEFT_EDGE, RIGHT_EDGE = -0.5, COLUMNS - 0.5 + 0.5
CANNON = (4.0, -12.0)  # below the middle of the unshifted rows
MAX_ROTATION = 70.0
STEP = 0.25  # distance a shot moves per frame, in bubble widths
SHIFT_AFTER = 5


class Board:
    def __init__(self, grid):
        self.grid = [row[:] for row in grid]
        self.rows = ROWS  # rows in play
        self.shifts = 0

    def centre(self, i, j):
        return j + (0.5 if i % 2 else 0.0), -(i + self.shifts) * ROW_HEIGHT

    def index_of(self, x, y):
        y0 = -self.shifts * ROW_HEIGHT
        i = round(abs(y - y0) / ROW_HEIGHT)
        s = 0.5 if i % 2 else 0.0
        return i, round(x - s)

    def colours(self):
        seen = []
        for r in range(self.rows):
            for t in self.grid[r]:
                if t >= 0 and t not in seen:
                    seen.append(t)
        return seen

    def landing(self, angle):
        """The cell a shot fired at `angle` degrees comes to rest in (after the column search)."""
        a = math.radians(angle)
        dx, dy = -math.sin(a) * STEP, math.cos(a) * STEP
        x, y = CANNON
        top = -self.shifts * ROW_HEIGHT
        ceiling = top + 0.5
        lowest = max((i for i in range(self.rows) if any(t >= 0 for t in self.grid[i])), default=-1)
        near = top - lowest * ROW_HEIGHT - 1.0  # below this height no bubble can be touched
        grid = self.grid
        self.bounced = False
        for _ in range(4000):
            x += dx
            y += dy
            if x - 0.5 <= LEFT_EDGE:
                dx, x, self.bounced = -dx, LEFT_EDGE + 0.5, True
            elif x + 0.5 >= RIGHT_EDGE:
                dx, x, self.bounced = -dx, RIGHT_EDGE - 0.5, True
            if y + 0.5 >= ceiling:
                y = ceiling - 0.5
                break
            if y < near:
                continue
            row = int(round((top - y) / ROW_HEIGHT))
            hit = False
            for i in range(max(row - 2, 0), min(row + 3, self.rows)):
                cy = top - i * ROW_HEIGHT
                shift = 0.5 if i % 2 else 0.0
                base = int(x - shift)
                for j in range(max(base - 1, 0), min(base + 3, COLUMNS)):
                    if grid[i][j] >= 0 and (x - j - shift) ** 2 + (y - cy) ** 2 <= 1.0:
                        hit = True
                        break
                if hit:
                    break
            if hit:
                break
        i, j = self.index_of(x, y)
        i = min(max(i, 0), self.rows - 1)
        j = min(max(j, 0), COLUMNS - 1)
        while i < self.rows and grid[i][j] >= 0:
            i += 1
        return (i, j) if i < self.rows else None

    def neighbours(self, i, j):
        for dc, dr in NEIGHBOURS[i % 2]:
            r, c = i + dr, j + dc
            if 0 <= r < self.rows and 0 <= c < COLUMNS:
                yield r, c

    def cluster(self, i, j, colour):
        seen, stack, out = {(i, j)}, [(i, j)], []
        while stack:
            r, c = stack.pop()
            if self.grid[r][c] != colour:
                continue
            out.append((r, c))
            for n in self.neighbours(r, c):
                if n not in seen:
                    seen.add(n)
                    stack.append(n)
        return out

    def floating(self):
        linked = {(0, c) for c in range(COLUMNS) if self.grid[0][c] >= 0}
        stack = list(linked)
        while stack:
            for n in self.neighbours(*stack.pop()):
                if self.grid[n[0]][n[1]] >= 0 and n not in linked:
                    linked.add(n)
                    stack.append(n)
        return [(r, c) for r in range(self.rows) for c in range(COLUMNS)
                if self.grid[r][c] >= 0 and (r, c) not in linked]

    def bottom_taken(self):
        return any(t >= 0 for t in self.grid[self.rows - 1])

    def outcome(self, cell, colour):
        """(burst, dropped) if `colour` were placed in `cell`, the board left unchanged."""
        i, j = cell
        self.grid[i][j] = colour
        group = self.cluster(i, j, colour)
        dropped = 0
        if len(group) >= 3:
            for r, c in group:
                self.grid[r][c] = -1
            dropped = len(self.floating())
            for r, c in group:
                self.grid[r][c] = colour
        self.grid[i][j] = -1
        return (len(group) if len(group) >= 3 else 0), dropped, len(group)


def play(grid, rng, aim_noise=1.5):
    """Plays one game; returns (won, shots, shots that rebounded off a wall)."""
    board = Board(grid)
    rebounds = 0
    colours = board.colours()
    player, following = rng.choice(colours), rng.choice(colours)
    moves = 0
    for shots in range(1, 200):
        landings = {}
        for step in range(int(-MAX_ROTATION * 2), int(MAX_ROTATION * 2) + 1):
            cell = board.landing(step / 2)
            landings.setdefault(cell, []).append(step / 2)
        best = None
        for cell, angles in landings.items():
            for swap, colour in ((False, player), (True, following)):
                if cell is None:
                    value = -1000
                else:
                    burst, dropped, size = board.outcome(cell, colour)
                    value = (100 + burst + 2 * dropped) if burst else (10 * size - 3 * cell[0])
                    if cell[0] >= board.rows - 1:
                        value = -10000
                # Prefer wide windows of angles: they survive an unsteady aim.
                value += min(len(angles), 10) * 0.5
                if best is None or value > best[0]:
                    best = (value, cell, angles, swap)
        _, cell, angles, swap = best
        if swap:
            player, following = following, player
        angle = angles[len(angles) // 2] + rng.gauss(0, aim_noise)
        angle = max(-MAX_ROTATION, min(MAX_ROTATION, angle))
        cell = board.landing(angle)
        rebounds += board.bounced
        success = False
        if cell is not None:
            i, j = cell
            board.grid[i][j] = player
            if board.bottom_taken():
                return False, shots, rebounds
            group = board.cluster(i, j, player)
            if len(group) >= 3:
                success = True
                for r, c in group:
                    board.grid[r][c] = -1
                for r, c in board.floating():
                    board.grid[r][c] = -1
        colours = board.colours()
        if not colours:
            return True, shots, rebounds
        moves += 1
        if not success and moves >= SHIFT_AFTER:
            moves = 0
            board.rows -= 1
            board.shifts += 1
            if board.bottom_taken():
                return False, shots, rebounds
        player, following = following, rng.choice(colours)
    return False, 200, rebounds


def parse_selection(text, count):
    if not text:
        return list(range(1, count + 1))
    chosen = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        chosen += list(range(int(a), int(b or a) + 1))
    return chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("build", help="pictures -> catalogue")
    pictures = sub.add_parser("pictures", help="catalogue -> pictures (to stdout)")
    pictures.add_argument("catalogue", nargs="?", default=CATALOGUE)
    bot = sub.add_parser("play", help="let the bot play the pictured levels")
    bot.add_argument("--games", type=int, default=100)
    bot.add_argument("--levels", default="")
    bot.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    if args.command == "pictures":
        for n, grid in enumerate(read_catalogue(args.catalogue), 1):
            print(f"== level {n}\n{picture(grid)}\n")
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
    jobs = [(grids[n - 1], args.games, args.seed * 1000 + n) for n in chosen]
    with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        results = pool.map(play_many, jobs)
    print(f"{'level':>5} {'colours':>7} {'bubbles':>7} {'groups':>6} {'ones':>4} {'depth':>5} {'won':>5}"
          f" {'shots 10-50-90%':>15} {'banked':>6}  title")
    for n, (won_rate, spread, rebounds) in zip(chosen, results):
        grid = grids[n - 1]
        bubbles = sum(t >= 0 for row in grid for t in row)
        colours = len({t for row in grid for t in row if t >= 0})
        sizes = group_sizes(grid)
        depth = max(r for r in range(ROWS) if any(t >= 0 for t in grid[r]))
        print(f"{n:>5} {colours:>7} {bubbles:>7} {len(sizes):>6} {sizes.count(1):>4} {depth:>5} {won_rate:>5.0%}"
              f" {spread:>15} {rebounds:>6.0%}  {titles[n - 1]}")


def group_sizes(grid):
    """The sizes of the same-colour groups of a level."""
    board, seen, sizes = Board(grid), set(), []
    for r in range(ROWS):
        for c in range(COLUMNS):
            if grid[r][c] >= 0 and (r, c) not in seen:
                group = board.cluster(r, c, grid[r][c])
                seen.update(group)
                sizes.append(len(group))
    return sizes


def play_many(job):
    grid, games, seed = job
    rng = random.Random(seed)
    results = [play(grid, rng) for _ in range(games)]
    won = sorted(s for w, s, _ in results if w)
    spread = f"{won[len(won) // 10]}-{won[len(won) // 2]}-{won[len(won) * 9 // 10]}" if won else "-"
    rebounds = sum(b for _, _, b in results) / max(1, sum(s for _, s, _ in results))
    return len(won) / len(results), spread, rebounds

if __name__ == "__main__":
    main()
