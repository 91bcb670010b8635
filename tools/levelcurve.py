#!/usr/bin/env python3
"""levelcurve.py SOLVER CONFIG_DIR OUT_DIR: measures every shipped level with `levelsolve --json`
and writes OUT_DIR/level-curve.md (the table) and OUT_DIR/level-curve.svg (the curve): the
repositioning drags, the share of first moves that begin a minimal solution, and how many of a
level's mechanics matter, level by level, with the hard levels marked."""

import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


TUTORIALS = {7, 8, 12, 15, 16, 25, 35, 44, 52, 61, 70, 85, 120, 170, 220, 270, 272}
NORMAL_SHARE, HARD_SHARE = 0.5, 0.2
NOT_MEASURED = "not measured"  # the search without the mechanic ran out of budget


# The budgets of the check in ./test, in states only, so that the page and the check agree.
BUDGET = ["--max-states", "20000000", "--max-seconds", "100000", "--max-mb", "2048"]


def measure(solver, path):
    out = subprocess.run([solver, "--json", *BUDGET, path], capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        return {"status": "invalid: " + out.stderr.strip()}


def hard_levels(root):
    text = open(os.path.join(root, "src", "progress", "HardLevels.h")).read()
    m = re.search(r"kHardLevelsTap\s*=?\s*\{([^}]*)\}", text)
    return {int(n) for n in re.findall(r"\d+", m.group(1))} if m else set()


def svg(rows, hard, path):
    w, h, left, top = 1200, 420, 50, 20
    plot_h = 150
    n = len(rows)
    dx = (w - left - 20) / max(n, 1)
    top_max = max([r["rep"] for r in rows] + [1])
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" font-size="11">',
             '<rect width="100%" height="100%" fill="white"/>',
             f'<text x="{left}" y="14">Repositioning drags per level (red: hard levels)</text>']
    base = top + plot_h
    for k in range(top_max + 1):
        y = base - k * plot_h / top_max
        parts.append(f'<line x1="{left}" x2="{w - 20}" y1="{y:.1f}" y2="{y:.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end">{k}</text>')
    for i, r in enumerate(rows):
        x = left + i * dx
        bh = r["rep"] * plot_h / top_max
        colour = "#c0392b" if r["level"] in hard else "#2e86c1"
        parts.append(f'<rect x="{x:.1f}" y="{base - bh:.1f}" width="{max(dx - 0.5, 0.5):.1f}" height="{bh:.1f}" fill="{colour}"/>')
    base2 = base + 40 + plot_h
    parts.append(f'<text x="{left}" y="{base + 30}">Share of first moves that begin a minimal solution (line), mechanics that matter out of those present (dots)</text>')
    for k in (0, 0.5, 1):
        y = base2 - k * plot_h
        parts.append(f'<line x1="{left}" x2="{w - 20}" y1="{y:.1f}" y2="{y:.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end">{k}</text>')
    pts = " ".join(f'{left + i * dx + dx / 2:.1f},{base2 - r["share"] * plot_h:.1f}' for i, r in enumerate(rows))
    parts.append(f'<polyline points="{pts}" fill="none" stroke="#27ae60" stroke-width="1"/>')
    for i, r in enumerate(rows):
        if r["present"]:
            y = base2 - r["matter"] / r["present"] * plot_h
            parts.append(f'<circle cx="{left + i * dx + dx / 2:.1f}" cy="{y:.1f}" r="1.6" fill="#8e44ad"/>')
    for i in range(0, n, 25):
        parts.append(f'<text x="{left + i * dx:.1f}" y="{h - 6}">{rows[i]["level"]}</text>')
    parts.append("</svg>")
    open(path, "w").write("\n".join(parts) + "\n")


def main():
    solver, config, out = sys.argv[1:4]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    hard = hard_levels(root)
    files = sorted((int(m.group(1)), os.path.join(config, f)) for f in os.listdir(config)
                   if (m := re.fullmatch(r"level(\d+)\.json", f)))
    with ThreadPoolExecutor(max_workers=6) as pool:
        answers = list(pool.map(lambda nf: measure(solver, nf[1]), files))
    rows = []
    for (n, _), a in zip(files, answers):
        f = a.get("figures", {})
        mech = f.get("mechanics", [])
        rows.append({"level": n, "status": a.get("status"), "rep": f.get("repositions", 0),
                     "moves": len(a.get("moves", [])), "states": f.get("states", 0),
                     "share": f.get("firstMoveShare", 1.0), "tempting": f.get("temptingWrongMove", False),
                     "grey": f.get("greyKeyMove", False), "present": len(mech),
                     "matter": sum(1 for m in mech if m["matters"]),
                     "idle": sum(1 for m in mech if not m["matters"] and m.get("without") != NOT_MEASURED),
                     "mechs": ", ".join(m["name"] + ("" if m["matters"] else f" ({NOT_MEASURED})" if m.get("without") == NOT_MEASURED
                                                     else " (idle)") for m in mech)})
    os.makedirs(out, exist_ok=True)
    svg(rows, hard, os.path.join(out, "level-curve.svg"))
    with open(os.path.join(out, "level-curve.md"), "w") as t:
        t.write("# The level curve\n\n")
        t.write("Measured on the shipped levels by `tools/levelcurve.py build/release/tools/levelsolve/levelsolve "
                "resources/Config docs` (`levelsolve --json` per level, within 20 M states and no time limit, as the "
                "check in `./test` measures them). Repositions: the fewest repositioning "
                "drags; share: the part of the possible first repositioning drags that begin a minimal solution; "
                "tempting: a first drag that lets a piece leave at once yet begins no minimal solution; grey key: "
                "the first repositioning drag of the solution moves a grey block; mechanics: those present, "
                "\"idle\" where taking one out changes neither the fewest drags nor the pieces free to leave "
                "before the first drag, leaves the level solvable, and gives a minimal solution that still plays in "
                "the level as it is (every drag possible, every departure where it was, no bomb going off); \"not "
                "measured\" where the search without it ran out of budget."
                "\n\n![curve](level-curve.svg)\n\n")
        solved = [r for r in rows if r["status"] == "solved"]
        hard_rows = [r for r in solved if r["level"] in hard]
        mean = lambda xs: sum(xs) / len(xs) if xs else 0
        t.write(f"{len(solved)} of {len(rows)} levels solved. Mean repositions {mean([r['rep'] for r in solved]):.2f} "
                f"(hard levels {mean([r['rep'] for r in hard_rows]):.2f}); levels with a grey key move "
                f"{sum(r['grey'] for r in solved)}; mechanics that matter "
                f"{sum(r['matter'] for r in solved)} of {sum(r['present'] for r in solved)}.\n\n")
        # The guide's rules that the whole set does not meet yet, by level; the tutorials are
        # exempt from the first-move rules, and a level won without a drag has no first drag.
        idle = [r["level"] for r in solved if r["idle"] > 0]
        unmeasured = [r["level"] for r in solved if r["present"] - r["matter"] - r["idle"] > 0]
        drags = [r for r in solved if r["level"] not in TUTORIALS and r["rep"] > 0]
        share = [r["level"] for r in drags if r["share"] >= (HARD_SHARE if r["level"] in hard else NORMAL_SHARE)]
        untempting = [r["level"] for r in drags if r["level"] in hard and not r["tempting"]]
        for what, levels in (("with an idle mechanic", idle), ("with a mechanic not measured", unmeasured),
                             (f"with a first-move share over the limit ({NORMAL_SHARE}, hard {HARD_SHARE})", share),
                             ("that are hard and have no tempting wrong move", untempting)):
            t.write(f"Levels {what}: {len(levels)}" + (": " + ", ".join(map(str, levels)) if levels else "") + ".\n\n")
        t.write("| level | hard | status | repositions | moves | states | first-move share | tempting | grey key | mechanics |\n")
        t.write("|---:|:-:|:-:|---:|---:|---:|---:|:-:|:-:|:--|\n")
        for r in rows:
            t.write(f"| {r['level']} | {'H' if r['level'] in hard else ''} | {r['status']} | {r['rep']} | {r['moves']} | "
                    f"{r['states']} | {r['share']:.2f} | {'yes' if r['tempting'] else ''} | {'yes' if r['grey'] else ''} | "
                    f"{r['mechs']} |\n")


if __name__ == "__main__":
    main()
