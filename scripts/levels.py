#!/usr/bin/env python3
"""Levels 13-60 from a designed table, tuned against the simulator's measured curve.

  scripts/levels.py write            write content/levels/013-060.json from the table below; a level file
                                     that exists keeps its measured limit and star scores
  scripts/levels.py tune ROUNDS RUNS [FIRST_ROUND]
                                     play every level (casual and best bot), move each level's limit
                                     (moves, seconds, or the first star on score levels) towards the
                                     casual bot's designed win rate, and write the files again
  scripts/levels.py stars            set star scores from measured scores (see set_stars)

The curve it aims for (casual bot): about 90 % on the levels that bring in a mechanic (13-18), then a
sawtooth from 80 % down to about 45 % at level 60, each six-level cycle climbing in difficulty and ending
on a relief level (RELIEF) clearly easier than its neighbours.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "content", "levels")
SIM = os.path.join(ROOT, "build", "chipfall-sim")

FIRST, LAST = 13, 60
# Starter levels whose limit and stars are tuned with the new ones, so the curve starts where it should.
STARTERS = [5]
RELIEF = {22, 28, 34, 40, 46, 52, 58}

DOWN, UP, LEFT, RIGHT = "v", "^", "<", ">"
STEP = {DOWN: (0, 1), UP: (0, -1), LEFT: (-1, 0), RIGHT: (1, 0)}


def designed_rate(level):
    """The casual bot's designed win rate on `level`."""
    if level <= 18:
        return 0.90 if level >= FIRST else 0.88
    base = 0.80 - 0.35 * (level - 19) / (LAST - 19)
    if level in RELIEF:
        return min(0.95, base + 0.25)
    last_relief = max([r for r in RELIEF if r < level] or [16])
    p = level - last_relief
    return base + 0.10 - 0.05 * (p - 1)


# ---- board shapes: a set of (x, y) slots on the authoring grid, row 0 at the top ----

def rect(w, h):
    return {(x, y) for x in range(w) for y in range(h)}


def cut_corners(w, h, c=1):
    return {(x, y) for (x, y) in rect(w, h)
            if min(x, w - 1 - x) + min(y, h - 1 - y) >= c}


def cross(w, h, c=2):
    return {(x, y) for (x, y) in rect(w, h)
            if not ((x < c or x >= w - c) and (y < c or y >= h - c))}


def diamond(w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    r = max(cx, cy) + 1.0
    return {(x, y) for (x, y) in rect(w, h) if abs(x - cx) + abs(y - cy) <= r}


def ring(w, h, hole=1):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    return {(x, y) for (x, y) in rect(w, h) if abs(x - cx) > hole or abs(y - cy) > hole}


def hourglass(w, h, pinch=2):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    out = set()
    for (x, y) in rect(w, h):
        half = cx - pinch * (1 - abs(y - cy) / cy)
        if abs(x - cx) <= half + 0.01:
            out.add((x, y))
    return out


def heart(w, h):
    out = set()
    for (x, y) in rect(w, h):
        if y == 0 and (x == 0 or x == w - 1 or x == w // 2):
            continue
        depth = y - (h - 1 - (w // 2))  # rows near the bottom narrow to a point
        if depth > 0 and min(x, w - 1 - x) < depth:
            continue
        out.add((x, y))
    return out


def towers(w, h, every=3):
    """Columns of differing heights: a skyline."""
    heights = [h - (x * 5 + 3) % every for x in range(w)]
    return {(x, y) for (x, y) in rect(w, h) if y >= h - heights[x]}


def stairs(w, h):
    return {(x, y) for (x, y) in rect(w, h) if y >= (x * (h // 3)) // w}


def split(w, h, gap):
    """Two halves one above the other with an empty row between: teleports carry chips across."""
    return {(x, y) for (x, y) in rect(w, h) if y != gap}


SHAPES = {"rect": rect, "cut": cut_corners, "cross": cross, "diamond": diamond, "ring": ring,
          "hourglass": hourglass, "heart": heart, "towers": towers, "stairs": stairs}


# ---- the table: one designed level a row ----
# shape, w, h, target, the start limit, and options:
#   colours (chipCount), gravity, jelly (pattern, layers), blocks (pattern, code), weed, branches,
#   stones (pattern), portion (stones from generators), walls, specials, drops (sugar), collect (colour goal),
#   time (a time limit in seconds instead of moves), teleport (split row), tip (the popup line)

T = {}
T[13] = dict(shape="rect", w=8, h=8, target="score", moves=18, colours=4,
             tip="Only four colours here: matches come easily, so aim for long lines.")
T[14] = dict(shape="rect", w=6, h=6, target="color", moves=20, collect={0: 12, 1: 12},
             tip="A small board: every match shakes the whole of it.")
T[15] = dict(shape="split", w=8, h=9, gap=4, target="jelly", moves=22, jelly=("lower", 1),
             tip="Chips that reach a cool ring come out of the warm ring below it.")
T[16] = dict(shape="rect", w=8, h=8, target="block", moves=24, gravity=UP, blocks=("top", 1),
             tip="Chips fall upwards here: new ones rise from the bottom.")
T[17] = dict(shape="rect", w=12, h=12, target="jelly", moves=26, jelly=("center", 1),
             tip="The biggest board: look for matches all over it.")
T[18] = dict(shape="rect", w=8, h=8, target="score", moves=26, colours=6,
             tip="Six colours: matches are rarer, so plan each swap.")
T[19] = dict(shape="diamond", w=9, h=9, target="jelly", moves=24, jelly=("center2", 2), blocks=("band", 1))
T[20] = dict(shape="cross", w=9, h=9, target="color", moves=22, collect={1: 30, 3: 30})
T[21] = dict(shape="towers", w=9, h=9, target="sugar", moves=24, drops=3)
T[22] = dict(shape="heart", w=9, h=9, target="score", time=70, colours=4)
T[23] = dict(shape="hourglass", w=9, h=9, target="block", moves=24, blocks=("band", 2), portion=0.08)
T[24] = dict(shape="ring", w=9, h=9, target="jelly", moves=24, jelly=("lower", 1), branches=("sides",), walls=True)
T[25] = dict(shape="rect", w=9, h=8, target="color", moves=22, gravity=LEFT, collect={0: 32, 2: 32})
T[26] = dict(shape="diamond", w=9, h=9, target="jelly", moves=24, gravity=UP, jelly=("upper", 1))
T[27] = dict(shape="split", w=9, h=9, gap=4, target="sugar", moves=24, drops=3, stones=("scatter",))
T[28] = dict(shape="cut", w=8, h=8, target="jelly", moves=22, jelly=("center", 1), specials=("corners",))
T[29] = dict(shape="stairs", w=9, h=9, target="block", moves=24, weed=("bottom",), blocks=("low", 1))
T[30] = dict(shape="cross", w=9, h=9, target="jelly", time=80, jelly=("cross", 1))
T[31] = dict(shape="rect", w=9, h=9, target="color", moves=26, colours=6, collect={2: 18, 4: 18})
T[32] = dict(shape="ring", w=12, h=12, hole=1, target="jelly", moves=28, jelly=("all", 1), blocks=("band", 1))
T[33] = dict(shape="rect", w=6, h=7, target="score", moves=16, stones=("scatter",), portion=0.06)
T[34] = dict(shape="diamond", w=9, h=9, target="color", moves=20, colours=4, collect={0: 32, 1: 32})
T[35] = dict(shape="heart", w=9, h=9, target="jelly", moves=24, jelly=("center2", 2), branches=("band",))
T[36] = dict(shape="rect", w=9, h=8, target="jelly", moves=24, gravity=RIGHT, wrap=True, jelly=("lower", 1))
T[37] = dict(shape="cut", w=9, h=9, target="sugar", moves=24, drops=4, walls=True, stones=("scatter",))
T[38] = dict(shape="rect", w=9, h=9, target="block", moves=24, gravity=UP, weed=("top",), blocks=("half", 1))
T[39] = dict(shape="hourglass", w=9, h=9, target="block", moves=24, blocks=("half", 2), specials=("middle",))
T[40] = dict(shape="rect", w=8, h=8, target="score", time=60)
T[41] = dict(shape="cross", w=12, h=12, c=3, target="color", moves=26, collect={1: 40, 4: 40})
T[42] = dict(shape="rect", w=9, h=9, target="jelly", moves=26, colours=6, jelly=("lower", 1))
T[43] = dict(shape="split", w=9, h=10, gap=4, target="block", moves=26, blocks=("low", 2))
T[44] = dict(shape="towers", w=9, h=9, target="color", moves=24, weed=("bottom",), branches=("band",),
             collect={0: 30, 3: 30})
T[45] = dict(shape="rect", w=9, h=8, target="sugar", moves=26, gravity=LEFT, drops=3)
T[46] = dict(shape="cut", w=9, h=9, target="jelly", moves=22, jelly=("all", 1), specials=("corners",))
T[47] = dict(shape="ring", w=9, h=9, target="jelly", moves=26, jelly=("center2", 2), blocks=("corners", 1), walls=True)
T[48] = dict(shape="rect", w=8, h=9, target="sugar", moves=26, gravity=UP, drops=3)
T[49] = dict(shape="rect", w=7, h=6, target="score", moves=18, colours=6)
T[50] = dict(shape="diamond", w=9, h=9, target="color", time=90, portion=0.06, collect={2: 24, 3: 24})
T[51] = dict(shape="rect", w=12, h=12, target="jelly", moves=30, jelly=("center2", 2), weed=("corners",))
T[52] = dict(shape="heart", w=9, h=9, target="block", moves=22, colours=4, blocks=("half", 2))
T[53] = dict(shape="split", w=9, h=9, gap=4, target="jelly", moves=26, jelly=("lower", 1), stones=("scatter",), portion=0.05)
T[54] = dict(shape="stairs", w=9, h=9, target="block", moves=26, gravity=RIGHT, blocks=("half", 1))
T[55] = dict(shape="rect", w=9, h=9, target="sugar", moves=26, drops=3, stones=("scatter",), branches=("sides",))
T[56] = dict(shape="cross", w=12, h=12, c=2, target="block", moves=30, blocks=("band", 3), specials=("middle",))
T[57] = dict(shape="cut", w=9, h=9, target="jelly", moves=28, colours=6, jelly=("center2", 2), walls=True)
T[58] = dict(shape="diamond", w=9, h=9, target="color", moves=20, colours=4, collect={2: 60, 3: 60})
T[59] = dict(shape="rect", w=9, h=9, target="block", moves=26, gravity=UP, teleport_columns=True, blocks=("half", 1))
T[60] = dict(shape="hourglass", w=12, h=12, pinch=3, target="jelly", moves=32, jelly=("center2", 2),
             blocks=("band", 1), weed=("corners",), portion=0.05)


def slots_of(d):
    shape, w, h = d["shape"], d["w"], d["h"]
    if shape == "split":
        return split(w, h, d["gap"])
    kwargs = {k: d[k] for k in ("c", "hole", "pinch") if k in d}
    return SHAPES[shape](w, h, **kwargs)


def region(name, slots, w, h):
    """Named areas of a board, symmetric about its middle column."""
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rows = sorted({y for _, y in slots})
    top, bottom = rows[0], rows[-1]
    pick = {
        "all": lambda x, y: True,
        "all2": lambda x, y: True,
        "center": lambda x, y: abs(x - cx) <= w / 4 and abs(y - cy) <= h / 4,
        "center2": lambda x, y: abs(x - cx) <= w / 3 and abs(y - cy) <= h / 3,
        "cross": lambda x, y: abs(x - cx) <= 1 or abs(y - cy) <= 1,
        "lower": lambda x, y: y > cy,
        "upper": lambda x, y: y < cy,
        "band": lambda x, y: abs(y - cy) <= 0.5 and abs(x - cx) >= 1,
        "half": lambda x, y: y > cy and (x + y) % 2 == 0,
        "low": lambda x, y: y >= bottom - 1 and (x + y) % 2 == 0,
        "top": lambda x, y: y <= top + 1 and (x + y) % 2 == 0 and y > top,
        "bottom": lambda x, y: y == bottom and (x <= 1 or x >= w - 2),
        "corners": lambda x, y: (x <= 1 or x >= w - 2) and (y >= bottom - 1),
        "sides": lambda x, y: (x == 0 or x == w - 1) and abs(y - cy) <= 1.5,
        "middle": lambda x, y: abs(y - cy) <= 1.5 and abs(x - cx) <= 2 and (x + y) % 3 == 0,
        "scatter": lambda x, y: (x * 7 + y * 3) % 11 == 0 and y > top,
    }[name]
    return {(x, y) for (x, y) in slots if pick(x, y)}


def build(level, d, old):
    w, h = d["w"], d["h"]
    slots = slots_of(d)
    gravity = d.get("gravity", DOWN)
    grid = lambda fill: [[fill] * w for _ in range(h)]
    grav = {c: gravity for c in slots}
    teleports = []
    if d["shape"] == "split":
        gap = d["gap"]
        for x in range(w):
            if (x, gap - 1) in slots and (x, gap + 1) in slots:
                teleports.append(((x, gap - 1), (x, gap + 1)))
    if d.get("wrap"):
        # The top half flows right and comes back in at the left of the bottom half, row for row.
        half = h // 2
        for y in range(half):
            teleports.append(((w - 1, y), (0, y + half)))
    if d.get("teleport_columns"):
        # Upward gravity, and the two outer columns' top cells lead into the columns beside them from below.
        for x in (0, w - 1):
            inner = 1 if x == 0 else w - 2
            teleports.append(((x, 0), (inner, h - 1)))
    walls_v, walls_h = set(), set()
    if d.get("walls"):
        cx, cy = (w - 1) // 2, (h - 1) // 2
        for y in range(h):
            if abs(y - cy) in (1, 2):
                if gravity in (DOWN, UP):
                    walls_v.update({(cx - 2, y), (cx + 1, y)})
                else:
                    walls_h.add((cx, y))

    def feeds(n, c):
        if n not in slots:
            return False
        dx, dy = STEP[grav[n]]
        if (n[0] + dx, n[1] + dy) != c:
            return False
        x0, y0 = min(n[0], c[0]), min(n[1], c[1])
        if dx and (x0, n[1]) in walls_v:
            return False
        if dy and (n[0], y0) in walls_h:
            return False
        return True

    targets_of_teleports = {t for _, t in teleports}
    generators = set()
    for c in slots:
        fed = c in targets_of_teleports or any(feeds((c[0] + dx, c[1] + dy), c) for dx, dy in STEP.values())
        if not fed:
            generators.add(c)
    sources = {s for s, _ in teleports}

    def downstream_end(c):
        dx, dy = STEP[grav[c]]
        n = (c[0] + dx, c[1] + dy)
        return (n not in slots or not feeds(c, n)) and c not in sources

    layer = {k: grid(".") for k in ("slot", "gravity", "generator", "jelly", "block", "chip", "powerup",
                                     "sugarDrop", "wallV", "wallH")}
    for (x, y) in slots:
        layer["slot"][y][x] = "#"
        layer["gravity"][y][x] = gravity
        if (x, y) in generators:
            layer["generator"][y][x] = "G"
    target = d["target"]
    if target == "jelly":
        name, layers = d["jelly"]
        area = region(name, slots, w, h)
        inner = region("center", slots, w, h) if name == "center2" else area
        for (x, y) in area:
            layer["jelly"][y][x] = str(layers if (x, y) in inner or name == "all2" else 1)
    occupied = set(generators)
    for key, code in (("blocks", None), ("weed", "W"), ("branches", "B")):
        if key in d:
            where = d[key]
            ch = str(where[1]) if key == "blocks" else code
            for (x, y) in sorted(region(where[0], slots, w, h) - occupied):
                layer["block"][y][x] = ch
                occupied.add((x, y))
    if "stones" in d:
        for (x, y) in sorted(region(d["stones"][0], slots, w, h) - occupied):
            layer["chip"][y][x] = "S"
            occupied.add((x, y))
    if "specials" in d:
        codes = "1235"
        for i, (x, y) in enumerate(sorted(region(d["specials"][0], slots, w, h) - occupied, key=lambda c: (c[1], c[0]))):
            layer["powerup"][y][x] = codes[i % len(codes)]
    if target == "sugar":
        for c in slots:
            if downstream_end(c):
                layer["sugarDrop"][c[1]][c[0]] = "E"
    for (x, y) in walls_v:
        layer["wallV"][y][x] = "|"
    for (x, y) in walls_h:
        layer["wallH"][y][x] = "_"

    out = {"levelID": level, "width": w, "height": h, "chipCount": d.get("colours", 5)}
    out["target"] = {"score": "None", "jelly": "Jelly", "block": "Block", "color": "Color", "sugar": "SugarDrop"}[target]
    if target == "sugar":
        out["targetSugarDropsCount"] = d["drops"]
    if "time" in d:
        out["limitation"] = "Time"
        out["duration"] = old.get("duration", d["time"])
    else:
        out["moveCount"] = old.get("moveCount", d["moves"])
    if target == "color":
        counts = [0] * 6
        for colour, n in d["collect"].items():
            counts[colour] = n
        out["countOfEachTargetCount"] = counts
    first = {"score": 1500}.get(target, 300)
    out["firstStarScore"] = old.get("firstStarScore", first)
    out["secondStarScore"] = old.get("secondStarScore", first * 2)
    out["thirdStarScore"] = old.get("thirdStarScore", first * 3)
    if "portion" in d:
        out["buttonPortion"] = d["portion"]
    if "tip" in d:
        out["tip"] = d["tip"]
    layers = {}
    defaults = {"slot": "#", "gravity": "v", "jelly": ".", "block": ".", "chip": ".", "powerup": ".",
                "wallV": ".", "wallH": "."}
    for name, rows in layer.items():
        text = ["".join(r) for r in rows]
        if name == "generator":
            if text != ["G" * w] + ["." * w] * (h - 1):
                layers[name] = text
            continue
        if name == "sugarDrop":
            if target == "sugar":
                layers[name] = text
            continue
        if name == "gravity":
            text = [t.replace(".", "v") for t in text]
            if all(ch == "v" for t in text for ch in t):
                continue
        if any(ch != defaults[name] for t in text for ch in t):
            layers[name] = text
    if layers:
        out["layers"] = layers
    if teleports:
        out["teleports"] = [{"from": list(s), "to": list(t)} for s, t in teleports]
    return out


def path_of(level):
    return os.path.join(LEVELS, "%03d.json" % level)


def read(level):
    try:
        with open(path_of(level)) as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def write_level(level, data):
    with open(path_of(level), "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")


def write_all():
    for level in range(FIRST, LAST + 1):
        write_level(level, build(level, T[level], read(level)))


def measure(runs, seed=1):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    subprocess.run([SIM, "curve", LEVELS, "--runs", str(runs), "--seed", str(seed), "--bot", "best,casual",
                    "--json", out], check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        data = json.load(f)
    os.unlink(out)
    return {entry["level"]: entry for entry in data["levels"]}


def quantile(deciles, q):
    """The score below which a share q of the runs ended, read between the measured deciles."""
    pos = max(0.0, min(10.0, q * 10))
    i = min(9, int(pos))
    return deciles[i] + (deciles[i + 1] - deciles[i]) * (pos - i)


def tune(rounds, runs, first_round=0):
    for r in range(first_round, first_round + rounds):
        figures = measure(runs, seed=1000 + r * runs)
        for level in STARTERS + list(range(FIRST, LAST + 1)):
            data = read(level)
            casual = figures[level]["bots"]["casual"]
            goal, rate = designed_rate(level), casual["winRate"]
            err = goal - rate
            if abs(err) < 0.06:
                continue
            if data.get("target") == "None":
                # Score levels: the first star is the goal, read from the casual bot's scores.
                first = int(round(quantile(casual["scoreDeciles"], 1 - goal) / 50.0)) * 50
                data["firstStarScore"] = max(100, first)
                data["secondStarScore"] = max(data["secondStarScore"], data["firstStarScore"] + 100)
                data["thirdStarScore"] = max(data["thirdStarScore"], data["secondStarScore"] + 100)
            else:
                key = "duration" if data.get("limitation") == "Time" else "moveCount"
                value = data[key]
                # Gentler from the second round on, and on time limits, where a few seconds weigh a lot.
                gain = (0.9 if r == 0 else 0.5) * (0.5 if key == "duration" else 1)
                step = err * value * gain
                step = max(-0.3 * value, min(0.3 * value, step))
                change = int(round(step)) or (1 if err > 0 else -1)
                data[key] = max(5, value + change)
            write_level(level, data)
        print("round %d done" % (r + 1), file=sys.stderr)


def set_stars(runs):
    """Goal levels: the first star far below the scores that meet the goal, so the goal decides; the
    second and third at the best bot's median and 75th-percentile scores, so at most a quarter or so of
    its runs earn three stars. Score levels keep their first star (the difficulty knob)."""
    figures = measure(runs)
    for level in STARTERS + list(range(FIRST, LAST + 1)):
        data = read(level)
        best = figures[level]["bots"]["best"]["scoreDeciles"]
        casual = figures[level]["bots"]["casual"]["scoreDeciles"]
        r50 = lambda v: max(50, int(round(v / 50.0)) * 50)
        if data.get("target") != "None":
            data["firstStarScore"] = r50(0.3 * casual[1])
        first = data["firstStarScore"]
        second = max(first + 100, r50(quantile(best, 0.5)))
        third = max(second + 100, r50(quantile(best, 0.75)))
        data["secondStarScore"], data["thirdStarScore"] = second, third
        write_level(level, data)


def main(argv):
    if not argv or argv[0] not in ("write", "tune", "stars"):
        print(__doc__, file=sys.stderr)
        return 2
    if argv[0] == "write":
        write_all()
    elif argv[0] == "tune":
        tune(*[int(a) for a in argv[1:4]])
    else:
        set_stars(int(argv[1]) if len(argv) > 1 else 200)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
