#!/usr/bin/python3
"""Moves each story level's enemy health (every wave's coefficientHP, scaled together) until the
autoplay bot on a fresh profile without power-ups (bare fists, the classic skin; --power-ups keeps
the fresh stock of three each) wins it about as often as the difficulty curve asks: from --first %
at 1-1 down to --last % at 3-24, linearly. The player a campaign makes has gear and skins, and
spends the few power-ups its cards bring at once: calibrated against a fresh stock, every level
after 1-2 was a wall for it.

    tools/balance/calibrate.py [--seeds 16] [--steps 6] [--jobs 6]   # rewrites assets/Resources/Chapter/*.json

Each step halves, per level, the range the scale can lie in (a bisection on its logarithm).
"""
import argparse
import concurrent.futures as futures
import contextlib
import json
import math
import os
import shutil
import sqlite3
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
NO_POWER_UPS = "".join("insert or replace into prefs values('%s','int',0);" % k
                       for k in ("Heal", "Shield", "PowerBuff", "RandomWeapon"))


def copy_profile(source, target):
    """A consistent copy of a profile: the game keeps recent writes in the WAL beside the file."""
    with contextlib.closing(sqlite3.connect(source)) as src, contextlib.closing(sqlite3.connect(target)) as dst:
        src.backup(dst)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-test"))
    ap.add_argument("--seeds", type=int, default=16)
    ap.add_argument("--steps", type=int, default=6)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--first", type=float, default=92)
    ap.add_argument("--last", type=float, default=28)
    ap.add_argument("--low", type=float, default=0.05, help="smallest scale of a level's current health")
    ap.add_argument("--high", type=float, default=8, help="largest scale")
    ap.add_argument("--levels", default="", help="only these levels, e.g. 1-1,2-5 (default all)")
    ap.add_argument("--power-ups", action="store_true",
                    help="keep a fresh profile's stock of three of each power-up (default: none)")
    a = ap.parse_args()
    exe = os.path.join(a.build, "brawlix")
    src = os.path.join(ROOT, "assets", "Resources", "Chapter")
    work = tempfile.mkdtemp(prefix="brawlix-calibrate-")
    assets = os.path.join(work, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    chapters = {c: json.load(open(os.path.join(src, "Chapter %d.json" % c), encoding="utf-8")) for c in (1, 2, 3)}
    original = {(c, i + 1): [w["coefficientHP"] for w in lv["enemyWaves"]]
                for c, d in chapters.items() for i, lv in enumerate(d["levels"])}
    order = sorted(original)
    wanted = set(tuple(map(int, x.split("-"))) for x in a.levels.split(",")) if a.levels else set(order)
    target = {k: a.first + (a.last - a.first) * i / (len(order) - 1) for i, k in enumerate(order)}
    bounds = {k: [math.log(a.low), math.log(a.high)] for k in order}
    scale = {k: 1.0 for k in order}
    fresh = os.path.join(work, "fresh.db")
    subprocess.run([exe, "--headless", "--seconds", "0", "--profile", fresh], capture_output=True, check=True)
    if not a.power_ups:
        with contextlib.closing(sqlite3.connect(fresh)) as db:
            db.executescript(NO_POWER_UPS)
            db.commit()

    def write(scales):
        for c, d in chapters.items():
            for i, lv in enumerate(d["levels"]):
                for w, base in zip(lv["enemyWaves"], original[(c, i + 1)]):
                    w["coefficientHP"] = round(base * scales[(c, i + 1)], 3)
            with open(os.path.join(assets, "Resources", "Chapter", "Chapter %d.json" % c), "w") as f:
                json.dump(d, f, indent=1)

    def fight(job):
        (c, l), seed = job
        folder = tempfile.mkdtemp(dir=work)
        copy_profile(fresh, os.path.join(folder, "p.db"))
        out = subprocess.run([exe, "--headless", "--assets", assets, "--seconds", "900", "--autoplay", "--profile",
                              os.path.join(folder, "p.db"), "--seed", str(31000 + seed), "--mode", "story",
                              "--chapter", str(c), "--level", str(l)], capture_output=True, text=True)
        shutil.rmtree(folder, ignore_errors=True)
        line = [x for x in out.stdout.splitlines() if x.startswith("{")][-1]
        return (c, l), json.loads(line)["outcome"] == "win"

    pool = futures.ThreadPoolExecutor(a.jobs)
    for step in range(a.steps):
        for k in wanted:
            scale[k] = math.exp(sum(bounds[k]) / 2)
        write(scale)
        wins = {k: 0 for k in wanted}
        for k, won in pool.map(fight, [(k, s) for k in sorted(wanted) for s in range(a.seeds)]):
            wins[k] += won
        for k in sorted(wanted):
            rate = 100.0 * wins[k] / a.seeds
            bounds[k][0 if rate >= target[k] else 1] = math.log(scale[k])
        print("step %d: " % (step + 1) + " ".join("%d-%d:%.2f(%d)" % (k[0], k[1], scale[k], 100 * wins[k] // a.seeds)
                                                 for k in sorted(wanted)), flush=True)
    for k in wanted:
        scale[k] = math.exp(sum(bounds[k]) / 2)
    write(scale)
    for c in chapters:
        shutil.copy(os.path.join(assets, "Resources", "Chapter", "Chapter %d.json" % c),
                    os.path.join(src, "Chapter %d.json" % c))
    shutil.rmtree(work, ignore_errors=True)
    print("wrote", src)


if __name__ == "__main__":
    main()
