#!/usr/bin/env python3
"""levelcurve.py SOLVER CONFIG_DIR OUT_DIR [--records FILE]: measures every shipped level with
`levelsolve --json` (or reads its figures from FILE, the level records `levelsolve --record` writes
for the checks in ./test, so that the page shows what the checks hold) and writes OUT_DIR/level-curve.md (the ramp by block, then a row per level) and
OUT_DIR/level-curve.svg (the curve): depth and coloured depth level by level, the median of each
block of thirty against the design guide's ramp, hard levels marked."""

import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

BLOCK = 30
# The design guide's ramp: the median depth and coloured depth each block of thirty reaches.
RAMP_DEPTH = [1, 2, 3, 3, 4, 4, 5, 5, 6, 6]
RAMP_COLOURED = [1, 1, 2, 2, 2, 3, 3, 3, 4, 4]
NOT_MEASURED = "not measured"

# The budgets of the check in ./test, in states only, so that the page and the check agree.
BUDGET = ["--max-states", "20000000", "--max-seconds", "100000", "--max-mb", "2048"]


def measure(solver, path):
    out = subprocess.run([solver, "--json", *BUDGET, path], capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        return {"status": "invalid: " + out.stderr.strip()}


def from_record(r):
    """A level record's figures in the shape of `levelsolve --json`'s."""
    if r.get("error"):
        return {"status": "invalid: " + r["error"]}
    f = r["figures"]
    sol = f["solution"]
    first = sol.get("first", {})
    moves = first.get("firstMoves", 0)
    mechanics = f.get("mechanics", [])
    headline = next((m for m in mechanics if m["name"] == f.get("headline")), None)
    return {"status": sol.get("status"),
            "figures": {"depth": f["depth"], "colouredDepth": f["colouredDepth"],
                        "openingDepartures": f["openingDepartures"], "drags": len(f["play"].get("moves", [])),
                        "states": sol.get("states", 0),
                        "firstMoveShare": first.get("working", 0) / moves if moves else 1.0,
                        "temptingWrongMove": first.get("temptingWrongMove", False),
                        "headline": {"name": headline["name"], "addsDepth": headline["addsDepth"],
                                     "without": headline["without"]} if headline else {},
                        "mechanics": mechanics}}


def hard_levels(root):
    text = open(os.path.join(root, "src", "progress", "HardLevels.h")).read()
    m = re.search(r"kHardLevelsTap\s*=?\s*\{([^}]*)\}", text)
    return {int(n) for n in re.findall(r"\d+", m.group(1))} if m else set()


def median(values):
    v = sorted(values)
    n = len(v)
    return 0 if n == 0 else v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def svg(rows, hard, path):
    w, h, left, top, plot_h = 1200, 300, 40, 34, 220
    n = len(rows)
    dx = (w - left - 20) / max(n, 1)
    top_max = max([r["depth"] for r in rows] + [10])
    base = top + plot_h
    y_of = lambda d: base - d * plot_h / top_max
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" font-size="11">',
             '<rect width="100%" height="100%" fill="white"/>',
             f'<text x="{left}" y="14">Depth per level (bars; red: hard levels), coloured depth (dark part), '
             'block medians of depth (black steps) and of coloured depth (blue steps) against the guide\'s ramp (dashed)</text>']
    for k in range(top_max + 1):
        y = y_of(k)
        parts.append(f'<line x1="{left}" x2="{w - 20}" y1="{y:.1f}" y2="{y:.1f}" stroke="#eee"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end">{k}</text>')
    for i, r in enumerate(rows):
        x = left + i * dx
        hardLevel = r["level"] in hard
        parts.append(f'<rect x="{x:.1f}" y="{y_of(r["depth"]):.1f}" width="{max(dx - 0.6, 0.5):.1f}" '
                     f'height="{base - y_of(r["depth"]):.1f}" fill="{"#f1948a" if hardLevel else "#85c1e9"}"/>')
        parts.append(f'<rect x="{x:.1f}" y="{y_of(r["coloured"]):.1f}" width="{max(dx - 0.6, 0.5):.1f}" '
                     f'height="{base - y_of(r["coloured"]):.1f}" fill="{"#c0392b" if hardLevel else "#2471a3"}"/>')
    for b in range((n + BLOCK - 1) // BLOCK):
        block = rows[b * BLOCK:(b + 1) * BLOCK]
        x0, x1 = left + b * BLOCK * dx, left + (b * BLOCK + len(block)) * dx
        m = median([r["depth"] for r in block])
        parts.append(f'<line x1="{x0:.1f}" x2="{x1:.1f}" y1="{y_of(m):.1f}" y2="{y_of(m):.1f}" stroke="black" stroke-width="2"/>')
        if b < len(RAMP_DEPTH):
            parts.append(f'<line x1="{x0:.1f}" x2="{x1:.1f}" y1="{y_of(RAMP_DEPTH[b]):.1f}" y2="{y_of(RAMP_DEPTH[b]):.1f}" '
                         'stroke="black" stroke-dasharray="4,3"/>')
        mc = median([r["coloured"] for r in block])
        parts.append(f'<line x1="{x0:.1f}" x2="{x1:.1f}" y1="{y_of(mc):.1f}" y2="{y_of(mc):.1f}" stroke="#1b4f72" stroke-width="2"/>')
        if b < len(RAMP_COLOURED):
            parts.append(f'<line x1="{x0:.1f}" x2="{x1:.1f}" y1="{y_of(RAMP_COLOURED[b]):.1f}" y2="{y_of(RAMP_COLOURED[b]):.1f}" '
                         'stroke="#1b4f72" stroke-dasharray="2,3"/>')
        parts.append(f'<text x="{x0 + 2:.1f}" y="{top - 6}">{b * BLOCK + 1}-{b * BLOCK + len(block)}</text>')
    parts.append("</svg>")
    open(path, "w").write("\n".join(parts) + "\n")


def main():
    solver, config, out = sys.argv[1:4]
    records = {}
    if "--records" in sys.argv:
        for line in open(sys.argv[sys.argv.index("--records") + 1]):
            r = json.loads(line)
            records[r["level"]] = from_record(r)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    hard = hard_levels(root)
    files = sorted((int(m.group(1)), os.path.join(config, f)) for f in os.listdir(config)
                   if (m := re.fullmatch(r"level(\d+)\.json", f)))
    with ThreadPoolExecutor(max_workers=4) as pool:
        answers = list(pool.map(lambda nf: records.get(nf[0]) or measure(solver, nf[1]), files))
    rows = []
    for (n, _), a in zip(files, answers):
        f = a.get("figures", {})
        mech = f.get("mechanics", [])
        headline = f.get("headline", {})
        rows.append({"level": n, "status": a.get("status"), "depth": f.get("depth", 0),
                     "coloured": f.get("colouredDepth", 0), "opening": f.get("openingDepartures", 0),
                     "drags": f.get("drags", 0), "states": f.get("states", 0),
                     "share": f.get("firstMoveShare", 1.0), "tempting": f.get("temptingWrongMove", False),
                     "headline": headline.get("name", ""), "adds": headline.get("addsDepth", False),
                     "without": headline.get("without", ""),
                     "mechs": ", ".join(m["name"] + ("" if m.get("addsDepth") else " (order)" if m["matters"]
                                                     else f" ({NOT_MEASURED})" if m.get("without") == NOT_MEASURED
                                                     else " (idle)") for m in mech)})
    os.makedirs(out, exist_ok=True)
    svg(rows, hard, os.path.join(out, "level-curve.svg"))
    solved = [r for r in rows if r["status"] == "solved"]
    with open(os.path.join(out, "level-curve.md"), "w") as t:
        t.write("# The level curve\n\n")
        t.write("Measured on the shipped levels by `tools/levelcurve.py build/release/tools/levelsolve/levelsolve "
                "resources/Config docs --records build/release/shipped-levels.jsonl`: the figures of the level "
                "records that the test Shipped/solve writes and the checks in `./test` read (a level without a "
                "record is measured with `levelsolve --json` within 20 M states). Depth: the repositions of a minimal solution (fewest "
                "repositions, then fewest drags); coloured: the repositions of coloured pieces; opening: pieces "
                "that can leave before any reposition; share: the part of the possible first repositions that "
                "begin a minimal solution; tempting: a first drag that lets a piece leave at once yet begins no "
                "minimal solution; headline: the newest mechanic of the level, and the depth without it; "
                "mechanics: those present, \"(order)\" where taking one out keeps the depth but changes the "
                "minimal solution, \"(idle)\" where it changes nothing.\n\n![curve](level-curve.svg)\n\n")
        t.write("| levels | median depth | the guide's | median coloured depth | the guide's | hard levels (depth) | deepest |\n")
        t.write("|:-:|---:|---:|---:|---:|:--|---:|\n")
        for b in range((len(rows) + BLOCK - 1) // BLOCK):
            block = rows[b * BLOCK:(b + 1) * BLOCK]
            hards = ", ".join(f"{r['level']} ({r['depth']})" for r in block if r["level"] in hard)
            ramp = (RAMP_DEPTH[b], RAMP_COLOURED[b]) if b < len(RAMP_DEPTH) else ("", "")
            t.write(f"| {block[0]['level']}-{block[-1]['level']} | {median([r['depth'] for r in block]):g} | {ramp[0]} | "
                    f"{median([r['coloured'] for r in block]):g} | {ramp[1]} | {hards} | {max(r['depth'] for r in block)} |\n")
        later = [r for r in solved if r["level"] > BLOCK]
        grey = sum(r["depth"] - r["coloured"] for r in later)
        total = sum(r["depth"] for r in later)
        t.write(f"\n{len(solved)} of {len(rows)} levels solved; {sum(r['depth'] >= 8 for r in solved)} reach depth 8, "
                f"the deepest {max(r['depth'] for r in solved) if solved else 0}; after level {BLOCK} grey blocks make "
                f"{grey} of the {total} repositions.\n\n")
        t.write("| level | hard | depth | coloured | opening | drags | states | first-move share | tempting | headline "
                "(without it) | mechanics |\n")
        t.write("|---:|:-:|---:|---:|---:|---:|---:|---:|:-:|:--|:--|\n")
        for r in rows:
            head = f"{r['headline']} ({r['without']})" if r["headline"] else ""
            depth = r["depth"] if r["status"] == "solved" else r["status"]
            t.write(f"| {r['level']} | {'H' if r['level'] in hard else ''} | {depth} | {r['coloured']} | {r['opening']} | "
                    f"{r['drags']} | {r['states']} | {r['share']:.2f} | {'yes' if r['tempting'] else ''} | {head} | "
                    f"{r['mechs']} |\n")


if __name__ == "__main__":
    main()
