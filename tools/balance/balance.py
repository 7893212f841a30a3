#!/usr/bin/python3
"""Campaign simulator: plays the story from a fresh profile as a player would, with the headless
game and its autoplay bot, and reports per level how hard it is for the player the campaign has
made by then. Writes levels.csv, summary.csv and balance.png to the output folder and prints the
table against the balance targets.

    python3 tools/balance/balance.py [--build build-test] [--seeds 32] [--campaigns 16] [--jobs 6]
                                     [--minutes-a-day 20] [--start 2027-01-04T18:00:00]

The simulated player (documented in tools/balance/README.md):
- plays the levels in order, retrying a lost level with a new seed until it is won;
- takes the card prize the win screen deals (the game's own draw);
- before each level visits the shop: buys the weapon with the highest damage bonus and the skin
  with the highest damage plus health bonus that it can afford and that beat what it has, paying
  gold (keeping the next chapter's price in reserve) or diamonds, and equips them;
- buys the next chapter with gold on the game's chapter screen (a drive script taps the locked
  card and the confirmation) when its last level is won, replaying that level while the gold is
  short;
- plays --minutes-a-day minutes a day in one sitting; in the main menu (at a sitting's start and
  after each fight) it claims the daily reward when a day is due and takes the lucky wheel's free
  spin when it is free, through the menu's buttons (every game it runs sees the simulated clock,
  --now);
- never pays money, and takes a rewarded ad only where the bot does (a heal with the stock out,
  the revive the lose screen offers).
A drive script that fails (a button missing, a purchase that did not go through), or a chapter's
price still short after 60 replays, stops the run with one line naming the campaign, the day and
the failing step.
"""
import argparse
import concurrent.futures as futures
import contextlib
import csv
import datetime
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Seconds a player spends between two fights (end screen, menus, mission pop-up).
BETWEEN_FIGHTS = 20
# A level not won after this many attempts counts as a wall; the campaign goes on past it.
MAX_ATTEMPTS = 12
# The shop visits of the story buy no power-up packs: a player who kept a stock bought whenever
# its gold allowed spent every coin on them, and one unlucky fight without gold then left it
# without heals for the levels after (walls of twelve attempts for most players in chapter 3).
POWER_UP_STOCK = 0
# Before a survival run it spends what the story left on packs, up to this many of each.
SURVIVAL_STOCK = 9
# Replays of a chapter's last level at most while the next chapter's price is short.
MAX_FARM_FIGHTS = 60
# The daily timers, as the game keeps them: a free spin every eight hours, seven calendar days.
FREE_SPIN_SECONDS = 8 * 3600
CALENDAR_DAYS = 7
POWER_UPS = ("Heal", "Shield", "PowerBuff", "RandomWeapon")
# A fresh profile's stock of each power-up (the value an unset key stands for).
FRESH_POWER_UPS = 3
# Stamps the game writes for the daily timers look like 2027:1:4:18:10:0; unset means long ago.
NEVER = datetime.datetime(2017, 12, 20)
TIME_FORMAT = "%Y-%m-%dT%H:%M:%S"


class CampaignError(RuntimeError):
    """The campaign cannot go on as a player's would: a drive through the menus failed, or a
    chapter's price cannot be earned."""


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Game:
    def __init__(self, build, assets, skill):
        self.exe = os.path.join(build, "brawlix")
        self.assets = assets
        self.skill = skill

    def run(self, args, profile=None, autoplay=True, seconds=900, now=None):
        cmd = [self.exe, "--headless", "--assets", self.assets, "--seconds", str(seconds)] + args
        if autoplay:
            cmd += ["--autoplay", "--bot-skill", self.skill]
        if profile:
            cmd += ["--profile", profile]
        if now:
            cmd += ["--now", now.strftime(TIME_FORMAT)]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        lines = [l for l in out.stdout.splitlines() if l.startswith("{")]
        if out.returncode != 0 or not lines:
            # The game's own line of why (with a failing step's file, line and nearest paths), else the end.
            err = out.stderr.strip()
            at = err.rfind("brawlix: ")
            why = err[at:] if at >= 0 else err[-400:]
            raise RuntimeError("%s failed (%d): %s" % (" ".join(cmd), out.returncode, why))
        return json.loads(lines[-1])

    def story(self, chapter, level, seed, profile=None, autoplay=True, now=None):
        return self.run(["--mode", "story", "--chapter", str(chapter), "--level", str(level), "--seed", str(seed)],
                        profile, autoplay, now=now)

    def survival(self, seed, profile=None, now=None):
        return self.run(["--mode", "survival", "--seed", str(seed)], profile, True, seconds=3600, now=now)

    def drive(self, what, steps, profile, now, seed):
        """Plays a script of taps through the menus (from the main menu, past the tutorial) and
        returns the run's summary; a failed step raises CampaignError naming `what` and the step."""
        script = profile + ".drive"
        with open(script, "w", encoding="utf-8") as f:
            f.write("# %s\n%s\n" % (what, "\n".join(steps)))
        try:
            summary = self.run(["--tutorial", "done", "--drive", script, "--seed", str(seed)], profile,
                               autoplay=False, seconds=300, now=now)
        except RuntimeError as e:
            raise CampaignError("%s at %s: %s" % (what, now.strftime(TIME_FORMAT), e)) from None
        if summary.get("outcome") != "driven":
            raise CampaignError("%s at %s: the script ended '%s', not 'driven'" % (
                what, now.strftime(TIME_FORMAT), summary.get("outcome")))
        return summary


class Profile:
    """The simulated player's stored profile, read and written between runs (the game is closed)."""

    def __init__(self, path):
        self.path = path

    def get(self, key, default):
        if not os.path.exists(self.path):
            return default
        with contextlib.closing(sqlite3.connect(self.path)) as db:
            row = db.execute("select value from prefs where key=?", (key,)).fetchone()
        return default if row is None else row[0]

    def put(self, key, kind, value):
        with contextlib.closing(sqlite3.connect(self.path)) as db, db:
            db.execute("insert or replace into prefs(key,type,value) values(?,?,?)", (key, kind, value))

    def flags(self, key, width):
        s = str(self.get(key, "1" + "0" * (width - 1)))
        return list(s.ljust(width, "0"))

    def set_flag(self, key, index, width):
        bits = self.flags(key, width)
        bits[index] = "1"
        self.put(key, "string", "".join(bits))

    def gold(self):
        return int(self.get("Gold", 0))

    def diamonds(self):
        return int(self.get("Diamond", 0))

    def stamp(self, key):
        """A daily timer's stamp (2027:1:4:18:10:0), or long ago when unset."""
        text = self.get(key, None)
        if text is None:
            return NEVER
        return datetime.datetime(*(int(part) for part in str(text).split(":")))

    def wealth(self):
        """What the daily features can pay out: currencies, power-up stock, owned weapons and skins."""
        return {"gold": self.gold(), "diamonds": self.diamonds(),
                "powerUps": sum(int(self.get(k, FRESH_POWER_UPS)) for k in POWER_UPS),
                "items": sum(self.flags(k, 32).count("1") for k in ("Weaponhas", "Skinhas"))}


class Shop:
    def __init__(self, assets):
        info = load_json(os.path.join(assets, "Resources", "Shop Info.json"))
        self.weapons = [w for w in info["weapons"] if w.get("isActive", True)]
        self.skins = [s for s in info["skins"] if s.get("isActive", True)]
        self.power_ups = [p for p in info["powerUps"] if p.get("isActive", True)]

    @staticmethod
    def weapon_worth(w):
        return w.get("damageScaleUp", 0) * (1.3 if w.get("usingNumber", 1) > 1 else 1.0)

    @staticmethod
    def skin_worth(s):
        return s.get("damageScaleUp", 0) + s.get("healthScaleUp", 0)

    def visit(self, profile, reserve_gold, stock=None):
        """Buys and equips the best affordable weapon and skin, then tops up the power-ups to
        `stock` (POWER_UP_STOCK, none, by default) a pack at a time; returns what was bought."""
        stock = POWER_UP_STOCK if stock is None else stock
        bought = []
        for kind, items, worth, width in (("Weapon", self.weapons, self.weapon_worth, 32),
                                          ("Skin", self.skins, self.skin_worth, 32)):
            owned = profile.flags(kind + "has", width)
            used = int(profile.get(kind + "used", 0))
            by_id = {i["id"]: i for i in items}
            best = max((i for i in items if owned[i["id"]] == "1"), key=worth, default=by_id.get(0))
            if best and best["id"] != used:
                profile.put(kind + "used", "int", best["id"])
            current = worth(best) if best else 0
            for item in sorted(items, key=worth, reverse=True):
                if worth(item) <= current or owned[item["id"]] == "1":
                    continue
                price = item.get("price", 0)
                way = item.get("wayToEarn", 0)
                if way == 1 and price > 0 and profile.gold() - price >= reserve_gold:
                    profile.put("Gold", "int", profile.gold() - price)
                elif way == 2 and price > 0 and profile.diamonds() >= price:
                    profile.put("Diamond", "int", profile.diamonds() - price)
                else:
                    continue
                profile.set_flag(kind + "has", item["id"], width)
                profile.put(kind + "used", "int", item["id"])
                bought.append(item["name"])
                break
        # Then the power-ups: a pack of each that has run short, from what is left over.
        for item in self.power_ups:
            key = item["name"].replace(" ", "")
            price = item.get("price", 0)
            while price > 0 and int(profile.get(key, FRESH_POWER_UPS)) < stock:
                if item.get("wayToEarn") == 1 and profile.gold() - price >= reserve_gold:
                    profile.put("Gold", "int", profile.gold() - price)
                elif item.get("wayToEarn") == 2 and profile.diamonds() >= price:
                    profile.put("Diamond", "int", profile.diamonds() - price)
                else:
                    break
                profile.put(key, "int", int(profile.get(key, FRESH_POWER_UPS)) + item.get("sellAmount", 1))
                bought.append(item["name"])
        return bought


def chapters(assets):
    out = []
    for c in (1, 2, 3):
        data = load_json(os.path.join(assets, "Resources", "Chapter", "Chapter %d.json" % c))
        out.append({"number": c, "price": data.get("price", 0), "levels": len(data["levels"])})
    return out


class Schedule:
    """The simulated player's calendar: `minutes` of play a day in one sitting, each day starting at
    the time of day of `start`. Play time is what the game's clock counts (fights, menus)."""

    def __init__(self, start, minutes):
        self.start = start
        self.budget = minutes * 60.0
        self.day = 0
        self.today = 0.0
        self.played = 0.0

    def now(self):
        return self.start + datetime.timedelta(days=self.day, seconds=self.today)

    def spend(self, seconds):
        self.today += seconds
        self.played += seconds

    def day_over(self):
        return self.today >= self.budget

    def next_day(self):
        self.day += 1
        self.today = 0.0


class Ads:
    """The interstitial pacing the game applies, on the simulated player's play clock: each end
    screen asks for one, shown when the interval has passed since the last one."""

    def __init__(self, interval):
        self.interval = interval
        self.last = None
        self.interstitials = 0
        self.rewarded = 0

    def end_screen(self, clock, summary):
        if self.last is None or clock - self.last >= self.interval:
            self.interstitials += 1
            self.last = clock
        self.rewarded += summary.get("botRewardedAds", 0) + summary.get("revives", 0)


def gain(before, after):
    return {k: after[k] - before[k] for k in before}


class Campaign:
    """One simulated player from a fresh profile through all levels."""

    def __init__(self, game, shop, chs, interval, number, workdir, schedule, stop):
        self.game, self.shop, self.chs, self.number, self.stop = game, shop, chs, number, stop
        folder = os.path.join(workdir, "campaign%d" % number)
        os.makedirs(folder, exist_ok=True)
        self.profile = Profile(os.path.join(folder, "profile.db"))
        self.schedule = schedule
        self.ads = Ads(interval)
        self.fights = 0
        self.menu_visits = 0
        self.daily = {"claims": 0, "gold": 0, "diamonds": 0, "powerUps": 0, "items": 0}
        self.wheel = {"spins": 0, "gold": 0, "diamonds": 0, "powerUps": 0, "items": 0}

    def menu_seed(self):
        """A new seed for each menu visit of each campaign (the wheel draws its prizes from it)."""
        self.menu_visits += 1
        return self.number * 1000003 + self.menu_visits

    def where(self):
        return "campaign %d (day %d)" % (self.number, self.schedule.day + 1)

    def fight(self, chapter, level, seed):
        if self.stop.is_set():
            raise CampaignError("%s: stopped, another campaign failed" % self.where())
        s = self.game.story(chapter, level, seed, self.profile.path, now=self.schedule.now())
        self.fights += 1
        self.schedule.spend(s.get("seconds", 0))
        self.ads.end_screen(self.schedule.played, s)
        self.schedule.spend(BETWEEN_FIGHTS)
        if self.schedule.day_over():
            self.schedule.next_day()
        self.daily_features()
        return s

    def daily_features(self):
        """A visit to the main menu (a sitting's start, the way back from a fight) for what is due:
        the daily reward, then the wheel's free spin. Nothing is run when nothing is."""
        p = self.profile
        now = self.schedule.now()
        day = int(p.get("RewardDay", 1))
        if day <= CALENDAR_DAYS and p.stamp("DailyReward-SavedTime").date() < now.date():
            # Past the tutorial the screen opens by itself; a profile still at its last phase
            # (the shop's weapon) opens it from the menu.
            steps = [] if int(p.get("Tutorial", 0)) == 4 else ["tap Menu Canvas/Main/Left/Daily Reward"]
            steps += ["until screen DailyReward",
                      "tap Menu Canvas/Daily Reward/Panel/Claim",
                      "wait 0.5",
                      "expect pref RewardDay %d" % (day + 1),
                      "tap Menu Canvas/Daily Reward/Back",
                      "until screen Main"]
            before = p.wealth()
            s = self.game.drive("%s: claiming daily reward day %d" % (self.where(), day), steps, p.path, now,
                                self.menu_seed())
            for k, v in gain(before, p.wealth()).items():
                self.daily[k] += v
            self.daily["claims"] += 1
            self.schedule.spend(s.get("seconds", 0))
            now = self.schedule.now()
        spun = p.stamp("Spin-SavedTime")
        if (now - spun).total_seconds() >= FREE_SPIN_SECONDS:
            steps = ["tap Menu Canvas/Main/Left/Lucky Wheel",
                     "until screen LuckyWheel",
                     "tap Menu Canvas/Lucky Wheel/Panel/Controls/Buttons/Spin Buttons/Free Spin",
                     "wait 12",
                     "tap Menu Canvas/Lucky Wheel/Back",
                     "until screen Main"]
            before = p.wealth()
            s = self.game.drive("%s: the lucky wheel's free spin" % self.where(), steps, p.path, now, self.menu_seed())
            if p.stamp("Spin-SavedTime") == spun:
                raise CampaignError("%s: the free spin at %s was not taken (its stamp stayed %s)" % (
                    self.where(), now.strftime(TIME_FORMAT), spun))
            for k, v in gain(before, p.wealth()).items():
                self.wheel[k] += v
            self.wheel["spins"] += 1
            self.schedule.spend(s.get("seconds", 0))

    def buy_chapter(self, index):
        """Buys chapter `index` (0-based) on the chapter screen: its locked card, then Yes."""
        p = self.profile
        price = self.chs[index]["price"]
        gold = p.gold()
        card = "Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card" + ("[%d]" % (index + 1) if index else "")
        steps = ["tap Menu Canvas/Main/Story", "until screen SelectChapter", "wait 1"]
        # The screen opens on the first card, the next one beside it: page on until it is.
        for _ in range(index - 1):
            steps += ["tap Menu Canvas/Select Chapter/Panel/Next Page", "wait 1"]
        steps += ["tap " + card,
                  "until screen ConfirmPopUp 3",
                  "tap Menu Canvas/Confirm/Panel/Yes",
                  "wait 1",
                  "expect pref Gold %d" % (gold - price),
                  "tap Menu Canvas/Select Chapter/Back",
                  "until screen Main"]
        what = "%s: buying chapter %d for %d gold with %d" % (self.where(), index + 1, price, gold)
        s = self.game.drive(what, steps, p.path, self.schedule.now(), self.menu_seed())
        if p.flags("Chapterhas", 8)[index] != "1":
            raise CampaignError("%s: the chapter is still locked after the drive" % what)
        self.schedule.spend(s.get("seconds", 0))

    def play(self, arrivals, before_level=None):
        """Plays every level; `arrivals` is the folder for copies of the profile on arrival, or None.
        before_level(chapter, level, profile_path or None, now) runs after the shop visit, before
        the first attempt (the calibration tunes the level there for the player on arrival)."""
        profile = self.profile
        records = []
        self.daily_features()
        for ci, ch in enumerate(self.chs):
            next_price = self.chs[ci + 1]["price"] if ci + 1 < len(self.chs) else 0
            earned_in_chapter = 0
            for level in range(1, ch["levels"] + 1):
                if os.path.exists(profile.path):
                    self.shop.visit(profile, next_price)
                arrival = {"gold": profile.gold(), "diamonds": profile.diamonds(),
                           "weapon": int(profile.get("Weaponused", 0)), "skin": int(profile.get("Skinused", 0)),
                           "now": self.schedule.now()}
                if arrivals:
                    snap = os.path.join(arrivals, "%d-%02d.db" % (ch["number"], level))
                    copy_profile(profile.path, snap)
                    arrival["snapshot"] = snap
                if before_level:
                    before_level(ch["number"], level, profile.path if os.path.exists(profile.path) else None,
                                 self.schedule.now())
                attempts = 0
                won = False
                while not won and attempts < MAX_ATTEMPTS:
                    attempts += 1
                    seed = self.number * 1000003 + ch["number"] * 10007 + level * 101 + attempts
                    s = self.fight(ch["number"], level, seed)
                    won = s["outcome"] == "win"
                    if won:
                        earned_in_chapter += s.get("gold", 0)
                records.append(dict(arrival, chapter=ch["number"], level=level, attempts=attempts, won=won,
                                    fightsSoFar=self.fights))
            # The next chapter's price: replay the last level while the gold is short.
            if next_price:
                farm = 0
                while profile.gold() < next_price and farm < MAX_FARM_FIGHTS:
                    farm += 1
                    self.fight(ch["number"], ch["levels"], self.number * 7919 + farm)
                records[-1]["farmFights"] = farm
                records[-1]["chapterGold"] = earned_in_chapter
                if profile.gold() < next_price:
                    raise CampaignError("%s: chapter %d's price (%d) is still short after %d replays of %d-%d (%d gold)"
                                     % (self.where(), ci + 2, next_price, farm, ch["number"], ch["levels"],
                                        profile.gold()))
                self.buy_chapter(ci + 1)
        return {"records": records, "fights": self.fights, "interstitials": self.ads.interstitials,
                "rewarded": self.ads.rewarded, "hours": self.schedule.played / 3600.0, "days": self.schedule.day + 1,
                "daily": self.daily, "wheel": self.wheel, "profile": profile.path, "end": self.schedule.now()}


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def quantile(xs, q):
    if not xs:
        return float("nan")
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(q * (len(xs) - 1) + 0.5))]


def measure(game, pool, chapter, level, snapshot, seeds, workdir, autoplay=True, now=None):
    """Plays a level on copies of one profile (or fresh ones) for several seeds at once."""
    return measure_seeds(game, pool, chapter, level, snapshot, [50000 + s for s in range(seeds)], workdir, autoplay,
                         now)


def measure_seeds(game, pool, chapter, level, snapshot, seeds, workdir, autoplay=True, now=None):
    def one(seed):
        folder = tempfile.mkdtemp(dir=workdir)
        path = os.path.join(folder, "p.db")
        if snapshot:
            copy_profile(snapshot, path)
        try:
            return game.story(chapter, level, seed, path, autoplay, now=now)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    return list(pool.map(one, seeds))


def survival(game, pool, snapshot, seeds, workdir, now=None):
    def one(seed):
        folder = tempfile.mkdtemp(dir=workdir)
        path = os.path.join(folder, "p.db")
        if snapshot:
            copy_profile(snapshot, path)
        try:
            return game.survival(90000 + seed, path, now=now)["wavesReached"]
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    return list(pool.map(one, range(seeds)))


def copy_profile(source, target):
    """A consistent copy of a profile: the game keeps recent writes in the WAL beside the file."""
    with contextlib.closing(sqlite3.connect(source)) as src, contextlib.closing(sqlite3.connect(target)) as dst:
        src.backup(dst)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-test"), help="build folder with brawlix")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                    help="assets folder (default: the source tree's, so edited data needs no rebuild)")
    ap.add_argument("--seeds", type=int, default=32, help="seeds per level for the win rates")
    ap.add_argument("--campaigns", type=int, default=16, help="simulated players (campaign seeds)")
    ap.add_argument("--idle-seeds", type=int, default=4, help="seeds per level for the idle player")
    ap.add_argument("--jobs", type=int, default=6, help="games run at once")
    ap.add_argument("--skill", default="normal", choices=["weak", "normal", "strong"], help="the bot's skill")
    ap.add_argument("--out", default=None, help="output folder (default: BUILD/balance)")
    ap.add_argument("--minutes-a-day", type=float, default=20,
                    help="the simulated player's play time a day, in one sitting (default 20)")
    ap.add_argument("--start", default="2027-01-04T18:00:00",
                    help="the local time the first sitting starts; later ones start at that time of day")
    a = ap.parse_args()
    if not 0 < a.minutes_a_day <= 24 * 60:
        ap.error("--minutes-a-day must be more than 0 and at most a day (1440), not %g" % a.minutes_a_day)
    try:
        start = datetime.datetime.strptime(a.start, TIME_FORMAT)
    except ValueError:
        ap.error("--start must be a local time like 2027-01-04T18:00:00, not '%s'" % a.start)
    assets = a.assets
    out = a.out or os.path.join(a.build, "balance")
    os.makedirs(out, exist_ok=True)
    arrivals = os.path.join(out, "arrival")
    shutil.rmtree(arrivals, ignore_errors=True)
    os.makedirs(arrivals)
    work = tempfile.mkdtemp(prefix="brawlix-balance-")
    game = Game(a.build, assets, a.skill)
    shop = Shop(assets)
    chs = chapters(assets)
    interval = load_json(os.path.join(assets, "Resources", "Services", "RemoteConfig.json"))["TimeOffsetShowAds"]

    pool = futures.ThreadPoolExecutor(max_workers=a.jobs)
    print("campaigns: %d players through %d levels..." % (a.campaigns, sum(c["levels"] for c in chs)), flush=True)
    stop = threading.Event()

    def one_campaign(number):
        campaign = Campaign(game, shop, chs, interval, number, work, Schedule(start, a.minutes_a_day), stop)
        try:
            # Every player's arrivals are kept: the win rates are measured over all of them.
            folder = arrivals if number == 0 else os.path.join(work, "arrival%d" % number)
            os.makedirs(folder, exist_ok=True)
            return campaign.play(folder)
        except Exception:
            stop.set()
            raise

    jobs = [pool.submit(one_campaign, c) for c in range(a.campaigns)]
    futures.wait(jobs)
    failed = [j.exception() for j in jobs if j.exception() is not None]
    if failed:
        pool.shutdown()
        # The first cause, not the campaigns that stopped because of it; the profiles and scripts
        # stay to look at.
        cause = next((e for e in failed if "another campaign failed" not in str(e)), failed[0])
        sys.exit("balance: %s\nbalance: the campaigns' profiles and scripts are kept in %s" % (cause, work))
    camps = [j.result() for j in jobs]
    first = camps[0]
    copy_profile(first["profile"], os.path.join(arrivals, "end.db"))
    write_arrivals(first, os.path.join(arrivals, "arrivals.csv"))

    rows = []
    print("win rates: %d seeds a level, arrival and fresh profiles, and the idle player..." % a.seeds, flush=True)
    for i, rec in enumerate(first["records"]):
        c, l = rec["chapter"], rec["level"]
        # The seeds shared out over the players' profiles on arrival, so one player's luck at this
        # level (a card's heals, a pack it could not afford) does not make the figure.
        arrivals_here = [(cp["records"][i]["snapshot"], cp["records"][i]["now"]) for cp in camps]

        def over_arrivals(seeds, autoplay=True):
            results = []
            for k, (snapshot, now) in enumerate(arrivals_here):
                results += measure_seeds(game, pool, c, l, snapshot, seeds[k::len(arrivals_here)], work, autoplay, now)
            return results

        arrival = over_arrivals([50000 + s for s in range(a.seeds)])
        fresh = measure(game, pool, c, l, None, a.seeds, work, now=rec["now"])
        idle = over_arrivals([50000 + s for s in range(a.idle_seeds)], autoplay=False)
        wins = [s for s in arrival if s["outcome"] == "win"]
        clocks = [s["fightClock"] for s in arrival]
        attempts = [cp["records"][i]["attempts"] for cp in camps]
        rows.append({
            "chapter": c, "level": l, "name": "%d-%d" % (c, l),
            "attempts_median": median(attempts), "attempts_max": max(attempts),
            "win_rate_arrival": round(100.0 * len(wins) / len(arrival), 1),
            "win_rate_fresh": round(100.0 * sum(s["outcome"] == "win" for s in fresh) / max(1, len(fresh)), 1),
            "fight_median": median(clocks), "fight_p25": quantile(clocks, 0.25), "fight_p75": quantile(clocks, 0.75),
            "longest_quiet_median": round(median([s["longestQuiet"] for s in arrival]), 2),
            "health_left_median": median([100.0 * s["playerHealth"] / max(1, s["playerMaxHealth"]) for s in wins]) if wins else 0,
            "stars_median": median([s["stars"] for s in wins]) if wins else 0,
            "gold_arrival": median([cp["records"][i]["gold"] for cp in camps]),
            "diamonds_arrival": median([cp["records"][i]["diamonds"] for cp in camps]),
            "weapon_arrival": rec["weapon"], "skin_arrival": rec["skin"],
            "idle_wins": sum(s["outcome"] == "win" for s in idle), "idle_seeds": len(idle),
            "fights_so_far_median": median([cp["records"][i]["fightsSoFar"] for cp in camps]),
        })
        r = rows[-1]
        print("  %-5s win %5.1f%% (fresh %5.1f%%) attempts %4.1f fight %4.1f s quiet %4.1f s idle %d/%d" % (
            r["name"], r["win_rate_arrival"], r["win_rate_fresh"], r["attempts_median"], r["fight_median"],
            r["longest_quiet_median"], r["idle_wins"], r["idle_seeds"]), flush=True)

    print("survival: fresh and end-of-campaign profiles...", flush=True)
    waves_fresh = survival(game, pool, None, a.seeds, work, now=first["end"])
    # Before the endless run the player stocks up with what the story left it.
    shop.visit(Profile(first["profile"]), 0, SURVIVAL_STOCK)
    waves_end = survival(game, pool, first["profile"], a.seeds, work, now=first["end"])

    fights = [cp["fights"] for cp in camps]
    hours = [cp["hours"] for cp in camps]
    inter = [cp["interstitials"] for cp in camps]
    summary = {
        "campaigns": a.campaigns, "seeds": a.seeds, "skill": a.skill,
        "fights_median": median(fights), "fights_max": max(fights),
        "play_hours_median": round(median(hours), 2),
        "interstitials_median": median(inter),
        "interstitials_per_hour": round(median([n / max(h, 1e-6) for n, h in zip(inter, hours)]), 2),
        "interstitials_per_fight": round(median([n / max(f, 1) for n, f in zip(inter, fights)]), 3),
        "minutes_between_interstitials": round(median([60 * h / max(n, 1) for n, h in zip(inter, hours)]), 2),
        "rewarded_taken_median": median([cp["rewarded"] for cp in camps]),
        "minutes_a_day": a.minutes_a_day,
        "days_played_median": median([cp["days"] for cp in camps]),
        "survival_waves_fresh_median": median(waves_fresh),
        "survival_waves_end_median": median(waves_end),
        "interstitial_interval_s": interval,
    }
    # What the daily features paid a campaign (median over the campaigns): the daily reward's
    # plain claims and the wheel's free spins; power-ups and items (weapons, skins) are counts.
    for feature, count in (("daily", "claims"), ("wheel", "spins")):
        for k in (count, "gold", "diamonds", "powerUps", "items"):
            name = {"powerUps": "power_ups"}.get(k, k)
            summary["%s_%s_median" % (feature, name)] = median([cp[feature][k] for cp in camps])
    for ci, ch in enumerate(chs[:-1]):
        last = [cp["records"][sum(c["levels"] for c in chs[:ci + 1]) - 1] for cp in camps]
        summary["chapter%d_gold_earned_median" % ch["number"]] = median([r.get("chapterGold", 0) for r in last])
        summary["chapter%d_farm_fights_median" % ch["number"]] = median([r.get("farmFights", 0) for r in last])
        summary["chapter%d_price" % (ch["number"] + 1)] = chs[ci + 1]["price"]

    with open(os.path.join(out, "levels.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)
    with open(os.path.join(out, "summary.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["figure", "value"])
        for k, v in summary.items():
            w.writerow([k, v])
    draw(rows, os.path.join(out, "balance.png"))
    print_targets(rows, summary)
    pool.shutdown()
    shutil.rmtree(work, ignore_errors=True)
    print("wrote %s/levels.csv, summary.csv, balance.png and arrival/ (the first campaign's profiles)" % out)


def write_arrivals(campaign, path):
    """The index of the arrival copies: which level, and the simulated time to start a fight at."""
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["level", "profile", "now", "gold", "diamonds", "weapon", "skin"])
        for r in campaign["records"]:
            w.writerow(["%d-%d" % (r["chapter"], r["level"]), os.path.basename(r["snapshot"]),
                        r["now"].strftime(TIME_FORMAT), r["gold"], r["diamonds"], r["weapon"], r["skin"]])


def print_targets(rows, s):
    rates = [r["win_rate_arrival"] for r in rows]
    steps = [b - a for a, b in zip(rates, rates[1:])]
    worst = max(range(len(steps)), key=lambda i: steps[i])
    clocks = [r["fight_median"] for r in rows]
    quiet = [r["longest_quiet_median"] for r in rows]
    idle_after = [r["name"] for r in rows[2:] if r["idle_wins"] > 0]
    checks = [
        ("1-1 fresh-profile win >= 90 %", "%.1f %%" % rows[0]["win_rate_fresh"], rows[0]["win_rate_fresh"] >= 90),
        ("1-1 arrival win >= 90 %", "%.1f %%" % rates[0], rates[0] >= 90),
        ("3-24 arrival win 25-45 %", "%.1f %%" % rates[-1], 25 <= rates[-1] <= 45),
        ("no level below 20 %", "lowest %.1f %% (%s)" % (min(rates), rows[rates.index(min(rates))]["name"]),
         min(rates) >= 20),
        ("no step easier by > 10 points", "largest +%.1f (%s)" % (steps[worst], rows[worst + 1]["name"]),
         steps[worst] <= 10),
        ("all levels in <= 300 fights (median)", "%g" % s["fights_median"], s["fights_median"] <= 300),
        ("no level > 8 attempts (median)", "max %g" % max(r["attempts_median"] for r in rows),
         max(r["attempts_median"] for r in rows) <= 8),
        ("chapter 2 price earned in chapter 1", "%g of %g" % (s.get("chapter1_gold_earned_median", 0),
                                                               s.get("chapter2_price", 0)),
         s.get("chapter1_farm_fights_median", 0) == 0),
        ("chapter 3 price earned in chapter 2", "%g of %g" % (s.get("chapter2_gold_earned_median", 0),
                                                               s.get("chapter3_price", 0)),
         s.get("chapter2_farm_fights_median", 0) == 0),
        ("fight 15-90 s (median, every level)", "%g-%g s" % (min(clocks), max(clocks)),
         min(clocks) >= 15 and max(clocks) <= 90),
        ("no 10 s without a hit (median)", "max %.1f s" % max(quiet), max(quiet) < 10),
        ("idle player wins nothing after 1-2", ", ".join(idle_after) or "none", not idle_after),
        ("survival fresh wave 8-15", "%g" % s["survival_waves_fresh_median"],
         8 <= s["survival_waves_fresh_median"] <= 15),
        ("survival end-of-campaign wave >= 25", "%g" % s["survival_waves_end_median"],
         s["survival_waves_end_median"] >= 25),
        ("<= one interstitial per 3 min of play", "one per %.1f min" % s["minutes_between_interstitials"],
         s["minutes_between_interstitials"] >= 3),
    ]
    print("\n| target | measured | met |\n| --- | --- | --- |")
    for name, value, ok in checks:
        print("| %s | %s | %s |" % (name, value, "yes" if ok else "**no**"))
    print("\ninterstitials %.2f an hour, %.3f a fight; rewarded ads taken %g a campaign; %g fights, %.2f h of play"
          % (s["interstitials_per_hour"], s["interstitials_per_fight"], s["rewarded_taken_median"],
             s["fights_median"], s["play_hours_median"]))
    print("%g days at %g minutes; daily reward: %g claims, %g gold, %g diamonds, %g power-ups, %g items; "
          "free spins: %g, %g gold, %g diamonds, %g power-ups, %g items" % (
              s["days_played_median"], s["minutes_a_day"], s["daily_claims_median"], s["daily_gold_median"],
              s["daily_diamonds_median"], s["daily_power_ups_median"], s["daily_items_median"],
              s["wheel_spins_median"], s["wheel_gold_median"], s["wheel_diamonds_median"],
              s["wheel_power_ups_median"], s["wheel_items_median"]))


def draw(rows, path):
    # Debian's matplotlib; another Python on the path (a pyenv one) finds it in Debian's folder.
    if "/usr/lib/python3/dist-packages" not in sys.path:
        sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import matplotlib
    except ImportError:
        if os.geteuid() != 0:
            sys.exit("balance: python3-matplotlib is missing (apt-get install python3-matplotlib)")
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", "python3-matplotlib"], check=True)
        import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    x = list(range(len(rows)))
    names = [r["name"] for r in rows]
    fig, axes = plt.subplots(3, 1, figsize=(14, 9), sharex=True)
    axes[0].plot(x, [r["win_rate_arrival"] for r in rows], "o-", label="arrival profile")
    axes[0].plot(x, [r["win_rate_fresh"] for r in rows], ".:", color="grey", label="fresh profile")
    axes[0].axhspan(25, 45, color="green", alpha=0.08)
    axes[0].axhline(20, color="red", lw=0.8, ls="--")
    axes[0].set_ylabel("win rate %")
    axes[0].set_ylim(-2, 102)
    axes[0].legend(loc="upper right")
    axes[1].bar(x, [r["attempts_median"] for r in rows], color="#d08030")
    axes[1].axhline(8, color="red", lw=0.8, ls="--")
    axes[1].set_ylabel("attempts (median)")
    med = [r["fight_median"] for r in rows]
    axes[2].errorbar(x, med, yerr=[[m - r["fight_p25"] for m, r in zip(med, rows)],
                                   [r["fight_p75"] - m for m, r in zip(med, rows)]], fmt="o", ms=3, capsize=2)
    axes[2].axhspan(15, 90, color="green", alpha=0.08)
    axes[2].set_ylabel("fight s (median, quartiles)")
    for ax in axes:
        ax.grid(alpha=0.3)
    for r in rows:
        if r["level"] == 1 and r["chapter"] > 1:
            for ax in axes:
                ax.axvline(rows.index(r) - 0.5, color="black", lw=0.8)
    axes[2].set_xticks(x[::2])
    axes[2].set_xticklabels(names[::2], rotation=90, fontsize=7)
    fig.suptitle("Story balance: the simulated player's campaign, level by level")
    fig.tight_layout()
    fig.savefig(path, dpi=90)


if __name__ == "__main__":
    main()
