#!/usr/bin/python3
"""Tunes each story level's enemy health (every wave's coefficientHP, scaled together) for the
players a campaign makes: --players simulated players (the campaigns of balance.py, seeds 0 to
N-1) play the story in order, level by level together, and before each level the level's health
is moved until the bot, starting from copies of their profiles on arrival (the seeds shared out
among them), wins it about as often as the difficulty curve asks (from --first % at 1-1 down to
--last % at 3-24, linearly). Then each player plays the level as in a campaign (retries, the
card, the shop) and goes on to the next with what it earned. One player's luck (a card's heals,
a weapon bought early) moved a level's health by half; four even it out.

    tools/balance/calibrate.py [--seeds 32] [--steps 6] [--jobs 6]   # rewrites assets/Resources/Chapter/*.json

Per level, --steps rounds of --seeds fights halve the range the scale can lie in (a bisection on
its logarithm, from --low to --high times the level's current health); the scale taken is where
a logistic fit of all those fights' results meets the curve (the bisection's midpoint when the
fit has the wrong slope). A scale whose median fight lasts longer than a line from --longest
seconds at 1-1 to --longest-last at 3-24 counts as too hard, so the easy first levels do not turn
into long slogs. Calibrating against a bare fresh player instead (the first attempt)
made the levels far too easy for a campaign player with gear, or walls when the fresh stock of
power-ups was counted.
"""
import argparse
import concurrent.futures as futures
import datetime
import json
import math
import os
import shutil
import sys
import tempfile
import threading

import balance

ROOT = balance.ROOT


def logistic_fit(samples):
    """Fits p(win) = 1 / (1 + exp(-(a + b x))) to (x, won) samples by Newton's method."""
    a = b = 0.0
    for _ in range(50):
        ga = gb = haa = hab = hbb = 0.0
        for x, won in samples:
            p = 1 / (1 + math.exp(-max(-30.0, min(30.0, a + b * x))))
            w = p * (1 - p)
            ga += won - p
            gb += (won - p) * x
            haa += w
            hab += w * x
            hbb += w * x * x
        det = haa * hbb - hab * hab
        if det < 1e-9:
            break
        da = (hbb * ga - hab * gb) / det
        db = (haa * gb - hab * ga) / det
        a, b = a + da, b + db
        if abs(da) + abs(db) < 1e-6:
            break
    return a, b


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-test"))
    ap.add_argument("--seeds", type=int, default=32)
    ap.add_argument("--steps", type=int, default=6)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--first", type=float, default=95)
    ap.add_argument("--last", type=float, default=35)
    ap.add_argument("--low", type=float, default=0.25, help="smallest scale of a level's current health")
    ap.add_argument("--high", type=float, default=4, help="largest scale")
    ap.add_argument("--longest", type=float, default=45,
                    help="median fight clock (s) the health may not push 1-1 past...")
    ap.add_argument("--longest-last", type=float, default=85, help="...nor 3-24 (a line between)")
    ap.add_argument("--from", dest="start_at", default="1-1",
                    help="calibrate from this level on (the player still plays the ones before)")
    ap.add_argument("--players", type=int, default=4, help="simulated players (campaign seeds 0 to N-1)")
    ap.add_argument("--skill", default="normal", choices=["weak", "normal", "strong"])
    ap.add_argument("--minutes-a-day", type=float, default=20, help="the simulated player's play a day")
    ap.add_argument("--start", default="2027-01-04T18:00:00", help="when its first sitting starts")
    a = ap.parse_args()
    src = os.path.join(ROOT, "assets", "Resources", "Chapter")
    work = tempfile.mkdtemp(prefix="brawlix-calibrate-")
    assets = os.path.join(work, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    chapters = {c: json.load(open(os.path.join(src, "Chapter %d.json" % c), encoding="utf-8")) for c in (1, 2, 3)}
    order = [(c, i + 1) for c in (1, 2, 3) for i in range(len(chapters[c]["levels"]))]
    target = {k: a.first + (a.last - a.first) * i / (len(order) - 1) for i, k in enumerate(order)}
    longest = {k: a.longest + (a.longest_last - a.longest) * i / (len(order) - 1) for i, k in enumerate(order)}
    first = order.index(tuple(int(x) for x in a.start_at.split("-")))
    game = balance.Game(a.build, assets, a.skill)
    pool = futures.ThreadPoolExecutor(a.jobs)

    def write(c, save=False):
        folder = src if save else os.path.join(assets, "Resources", "Chapter")
        with open(os.path.join(folder, "Chapter %d.json" % c), "w", encoding="utf-8") as f:
            json.dump(chapters[c], f, indent=1)
            f.write("\n")

    def set_scale(c, l, base, scale):
        for w, h in zip(chapters[c]["levels"][l - 1]["enemyWaves"], base):
            w["coefficientHP"] = round(h * scale, 3)
        write(c)

    def calibrate(c, l, profiles, now):
        base = [w["coefficientHP"] for w in chapters[c]["levels"][l - 1]["enemyWaves"]]
        bounds = [math.log(a.low), math.log(a.high)]
        samples = []
        too_long = False
        for step in range(a.steps):
            x = sum(bounds) / 2
            set_scale(c, l, base, math.exp(x))
            seeds = [31000 + 1000 * step + s for s in range(a.seeds)]
            # The seeds shared out over the players' profiles on arrival.
            results = []
            for k, profile in enumerate(profiles):
                results += balance.measure_seeds(game, pool, c, l, profile, seeds[k::len(profiles)], work, now=now)
            wins = sum(s["outcome"] == "win" for s in results)
            samples += [(x, s["outcome"] == "win") for s in results]
            longer = balance.median([s["fightClock"] for s in results]) > longest[(c, l)]
            too_long = too_long or longer
            bounds[0 if 100.0 * wins / a.seeds >= target[(c, l)] and not longer else 1] = x
        fa, fb = logistic_fit(samples)
        t = min(0.99, max(0.01, target[(c, l)] / 100))
        # Where the fight's length held the health back, the fit's point may lie past it.
        fitted = fb < -1e-3 and not too_long
        x = (math.log(t / (1 - t)) - fa) / fb if fitted else sum(bounds) / 2
        x = max(math.log(a.low), min(math.log(a.high), x))
        set_scale(c, l, base, math.exp(x))
        print("%d-%d: x%.3f -> %s (target %.0f%%, last step %d/%d)" % (
            c, l, math.exp(x), [w["coefficientHP"] for w in chapters[c]["levels"][l - 1]["enemyWaves"]],
            target[(c, l)], wins, a.seeds), flush=True)
        if l == len(chapters[c]["levels"]):
            write(c, save=True)

    chs = balance.chapters(assets)
    interval = balance.load_json(os.path.join(assets, "Resources", "Services", "RemoteConfig.json"))["TimeOffsetShowAds"]
    # The players go level by level together: each waits at the level until all have arrived,
    # the level is calibrated on all their profiles, then each plays it.
    arrived = {}
    gate = threading.Barrier(a.players)
    stop = threading.Event()

    def player(number):
        def before_level(c, l, profile, now):
            arrived[number] = (profile, now)
            if gate.wait() == 0 and order.index((c, l)) >= first:
                calibrate(c, l, [arrived[k][0] for k in sorted(arrived)], arrived[0][1])
            gate.wait()

        try:
            schedule = balance.Schedule(datetime.datetime.strptime(a.start, balance.TIME_FORMAT), a.minutes_a_day)
            balance.Campaign(game, balance.Shop(assets), chs, interval, number, work, schedule, stop).play(
                None, before_level=before_level)
        except Exception as e:
            failures.append(e)
            gate.abort()

    failures = []
    threads = [threading.Thread(target=player, args=(n,)) for n in range(a.players)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if failures:
        sys.exit("calibrate: %s" % next((e for e in failures if not isinstance(e, threading.BrokenBarrierError)),
                                        failures[0]))
    for c in chapters:
        write(c, save=True)
    pool.shutdown()
    shutil.rmtree(work, ignore_errors=True)
    print("wrote", src)


if __name__ == "__main__":
    main()
