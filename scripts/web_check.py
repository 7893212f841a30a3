#!/usr/bin/env python3
"""Plays the browser build in headless Chromium through chromedriver (WebDriver over HTTP).

usage: web_check.py BUILD_WEB_DIR [--measure]
Serves BUILD_WEB_DIR on 127.0.0.1, then checks: the main menu comes up, a touch tap on Survival
reaches a fight, the picture is not blank, a finger on the stick steers the fighter, a stored
value survives a reload, on an emulated phone the canvas fills the screen at its pixel density
with the game's view inside, and the gzipped wasm is at most 2 MB. --measure adds the first frame and the frame rate of a three-enemy bot fight.
Pictures go to BUILD_WEB_DIR/check/.
"""
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


class WebDriver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None, timeout=60):
        url = self.base + (f"/session/{self.session}" if self.session else "") + path
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {method} {path}: {e.code} {e.read()[:400]!r}") from None

    def start(self, args):
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": shutil.which("chromium") or "/usr/bin/chromium", "args": args}}}}
        v = self.call("POST", "/session", caps)
        self.session = v["sessionId"]

    def js(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def go(self, url):
        self.call("POST", "/url", {"url": url})

    def tap(self, x, y):
        finger = {"type": "pointer", "id": "finger1", "parameters": {"pointerType": "touch"}, "actions": [
            {"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": 0},
            {"type": "pause", "duration": 120},
            {"type": "pointerUp", "button": 0}]}
        self.call("POST", "/actions", {"actions": [finger]})
        self.call("DELETE", "/actions")

    def hold(self, x, y, dx, dy, ms):
        """Puts a finger down at (x, y), slides it by (dx, dy) and keeps it there for ms; it stays
        down (release() lifts it), so the page can be read while the stick is held."""
        finger = {"type": "pointer", "id": "finger2", "parameters": {"pointerType": "touch"}, "actions": [
            {"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": 0},
            {"type": "pointerMove", "duration": 200, "x": int(x + dx), "y": int(y + dy), "origin": "viewport"},
            {"type": "pause", "duration": ms}]}
        self.call("POST", "/actions", {"actions": [finger]})

    def release(self):
        self.call("DELETE", "/actions")

    def cdp(self, cmd, params):
        return self.call("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params})

    def screenshot(self, path):
        png = base64.b64decode(self.call("GET", "/screenshot"))
        with open(path, "wb") as f:
            f.write(png)
        return png

    def quit(self):
        if self.session:
            try:
                self.call("DELETE", "", timeout=10)
            except Exception:
                pass
            self.session = None


def png_colours(png):
    """Distinct RGB colours of an 8-bit RGB or RGBA PNG, sampled on every fourth pixel of every fourth row."""
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(png):
        n, tag = struct.unpack(">I4s", png[pos:pos + 8])
        chunk = png[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or kind not in (2, 6):
                raise RuntimeError(f"unexpected PNG format depth {depth} colour type {kind}")
        elif tag == b"IDAT":
            idat += chunk
        pos += 12 + n
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    colours = set()
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if y % 4 == 0:
            for x in range(0, width, 4):
                colours.add(bytes(line[x * bpp:x * bpp + 3]))
        prev = line
    return len(colours)


def wait_for(what, probe, timeout):
    end = time.time() + timeout
    last = None
    while time.time() < end:
        try:
            last = probe()
        except (RuntimeError, OSError):  # not up yet
            last = None
        if last:
            return last
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


UI = "return (window.Module && Module._brawlix_ui) ? UTF8ToString(Module._brawlix_ui()) : ''"


def ui_entries(wd):
    out = {}
    for line in (wd.js(UI) or "").splitlines():
        path, _, rect = line.partition("\t")
        if rect:
            out[path] = [int(v) for v in rect.split()]
    return out


def wait_ui(wd, suffix, timeout):
    """The UI's rectangles once the object ending in `suffix` is shown and has stopped moving."""
    def probe():
        a = ui_entries(wd)
        hit = [p for p in a if p.endswith(suffix)]
        if not hit:
            return None
        time.sleep(0.25)
        b = ui_entries(wd)
        return (hit[0], b[hit[0]]) if hit[0] in b and b[hit[0]] == a[hit[0]] else None
    return wait_for(f"'{suffix}' on screen", probe, timeout)


def main():
    build = os.path.abspath(sys.argv[1])
    measure = "--measure" in sys.argv[2:]
    out = os.path.join(build, "check")
    os.makedirs(out, exist_ok=True)
    port, driver_port = free_port(), free_port()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Quiet, directory=build))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="brawlix-chromium-")
    driver = subprocess.Popen([shutil.which("chromedriver") or "/usr/bin/chromedriver", f"--port={driver_port}"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wd = WebDriver(driver_port)
    args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
            "--disable-dev-shm-usage",  # containers often give /dev/shm only 64 MB
            "--window-size=1280,720", f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        args.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
    failures = []
    report = {}
    try:
        wait_for("chromedriver", lambda: urllib.request.urlopen(wd.base + "/status", timeout=2).read(), 20)
        wd.start(args)
        page = f"http://127.0.0.1:{port}/brawlix.html?tutorial=done"

        wd.go(page)
        path, rect = wait_ui(wd, "Canvas/Main/Survival", 60)
        first = wd.js("return Module._brawlix_first_frame_ms()")
        report["firstFrameMs"] = round(first, 1)
        print(f"menu up: first frame {first:.0f} ms after navigation; Survival at {rect}")
        wd.screenshot(os.path.join(out, "menu.png"))

        audio = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
        before = wd.js(audio)
        x, y, w, h = rect
        wd.tap(x + w / 2, y + h / 2)
        wait_ui(wd, "Hud/Top/Pause", 30)
        after = wd.js(audio)
        print(f"audio {before} before the first tap, {after} after it")
        if after != "running":
            failures.append(f"the first tap did not start the audio ({after})")
        time.sleep(4)  # the countdown, then the fight itself
        colours = png_colours(wd.screenshot(os.path.join(out, "fight.png")))
        print(f"fight reached by a touch tap; the picture has {colours} colours")
        if colours < 8:
            failures.append(f"the fight's picture is blank ({colours} colours)")

        # A finger on the stick area, slid sideways and held, steers the fighter that way. Tried
        # both ways, a few times: a fighter against a wall, in an enemy's grip or calmed for a
        # wave's countdown does not move.
        player = "return UTF8ToString(Module._brawlix_player())"
        stick = wait_ui(wd, "Canvas/Joystick", 10)[1]
        sx, sy = stick[0] + stick[2] / 2, stick[1] + stick[3] / 2
        steered = False
        for attempt in range(6):
            way = 1 if attempt % 2 == 0 else -1
            before = json.loads(wd.js(player) or "null")
            wd.hold(sx, sy, way * stick[2] / 5, 0, 1200)
            held = json.loads(wd.js(player) or "null")
            wd.release()
            time.sleep(0.3)
            after = json.loads(wd.js(player) or "null")
            if not (before and held and after):
                failures.append("no player to steer in the fight")
                break
            moved = held["x"] - before["x"]
            print(f"stick held at ({held['stickX']:+.2f}, {held['stickY']:+.2f}) from x {before['x']:.1f}: the "
                  f"fighter moved {moved:+.1f} units; once the finger lifted the stick reads held={after['held']}")
            if not held["held"] or held["stickX"] * way < 0.5:
                failures.append(f"a finger on the stick was not read ({held})")
                break
            if after["held"] or after["stickX"] != 0:
                failures.append(f"the stick still reads a finger after it lifted ({after})")
                break
            if moved * way >= 2:
                steered = True
                break
        if not steered and not failures:
            failures.append("the stick did not steer the fighter in six tries")

        token = f"checked-{int(time.time())}"
        if wd.js("return Module.ccall('brawlix_pref_set','number',['string','string'],['WebCheck',arguments[0]])",
                 token) != 1:
            failures.append("storing a value failed")
        wait_for("the profile written to IndexedDB", lambda: wd.js("return Module._brawlix_storage_busy() == 0"), 10)
        wd.call("POST", "/refresh", {})
        wait_ui(wd, "Canvas/Main/Survival", 60)
        back = wd.js("return UTF8ToString(Module.ccall('brawlix_pref_get','number',['string'],['WebCheck']))")
        print(f"stored '{token}', read back '{back}' after a reload")
        if back != token:
            failures.append(f"the stored value did not survive a reload ('{back}' instead of '{token}')")

        # A phone held sideways: 844 x 390 CSS pixels of three device pixels each, touch only. The
        # canvas fills the screen at full density and the game's 16:9 view sits inside it.
        def phone(width, height):
            wd.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 3,
                                                          "mobile": True})
        turn = "return getComputedStyle(document.getElementById('turn')).display"
        phone(844, 390)
        wd.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        wd.go(page)
        rect = wait_ui(wd, "Canvas/Main/Survival", 60)[1]
        c = wd.js("var c = Module.canvas, r = c.getBoundingClientRect();"
                  "return [c.width, c.height, r.width, r.height, innerWidth, innerHeight, devicePixelRatio]")
        print(f"phone: canvas {c[2]:.0f}x{c[3]:.0f} CSS pixels in a {c[4]}x{c[5]} screen, drawn at {c[0]}x{c[1]} "
              f"(device pixel ratio {c[6]})")
        if (c[2], c[3]) != (c[4], c[5]):
            failures.append(f"the canvas ({c[2]}x{c[3]}) does not fill the phone's screen ({c[4]}x{c[5]})")
        if (c[0], c[1]) != (round(c[2] * c[6]), round(c[3] * c[6])):
            failures.append(f"the canvas draws {c[0]}x{c[1]} pixels, not the screen's {c[2] * c[6]}x{c[3] * c[6]}")
        view_w, view_h = min(c[4], c[5] * 16 / 9), min(c[5], c[4] * 9 / 16)
        view = ((c[4] - view_w) / 2, (c[5] - view_h) / 2, (c[4] + view_w) / 2, (c[5] + view_h) / 2)

        def in_view(r):
            return view[0] - 1 <= r[0] and view[1] - 1 <= r[1] and r[0] + r[2] <= view[2] + 1 and \
                r[1] + r[3] <= view[3] + 1
        x, y, w, h = rect
        wd.tap(x + w / 2, y + h / 2)
        pause = wait_ui(wd, "Hud/Top/Pause", 30)[1]
        time.sleep(1)
        wd.screenshot(os.path.join(out, "phone-fight.png"))
        print(f"phone: Survival at {rect} and the fight's pause button at {pause}, both in the 16:9 view "
              f"{[round(v) for v in view]}")
        if wd.js(turn) != "none":
            failures.append("the turn-sideways hint covers the phone held sideways")
        if not (in_view(rect) and in_view(pause)):
            failures.append(f"on the phone Survival {rect} or pause {pause} is outside the 16:9 view {view}")
        # Held upright, the page asks for the phone sideways.
        phone(390, 844)
        wait_for("the page to notice the phone upright", lambda: wd.js(turn) != "none", 5)
        # ... and the fight pauses meanwhile; sideways again, Resume goes on with it.
        resume = wait_ui(wd, "/Resume", 10)[0]
        wd.screenshot(os.path.join(out, "phone-upright.png"))
        print(f"phone upright: the turn-sideways hint shows and the fight paused ({resume} offered)")
        phone(844, 390)
        x, y, w, h = wait_ui(wd, "/Resume", 10)[1]
        wd.tap(x + w / 2, y + h / 2)
        wait_ui(wd, "Hud/Top/Pause", 10)
        print("phone sideways again: Resume returned to the fight")
        wd.cdp("Emulation.clearDeviceMetricsOverride", {})
        wd.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        if wd.js(turn) != "none":
            failures.append("the turn-sideways hint shows on a desktop window")

        # The download a phone pays for: at most 2 MB of gzipped wasm.
        wasm = open(os.path.join(build, "brawlix.wasm"), "rb").read()
        report["wasmBytes"] = len(wasm)
        report["wasmGzipBytes"] = len(gzip.compress(wasm, 9))
        print(f"wasm {len(wasm)} bytes, {report['wasmGzipBytes']} gzipped")
        if report["wasmGzipBytes"] > 2_000_000:
            failures.append(f"the wasm is {report['wasmGzipBytes']} bytes gzipped, over 2 MB")

        if measure:
            wd.go(page + "&scene=sandbox&enemies=3&autoplay&seed=2")
            wait_for("the fight", lambda: wd.js("return window.Module && Module._brawlix_frames ? "
                                                "Module._brawlix_frames() > 0 : false"), 60)
            time.sleep(4)  # past the enemies' entrance
            work = "return JSON.parse(UTF8ToString(Module._brawlix_frame_work()))"
            wd.js(work)
            f0, t0 = wd.js("return [Module._brawlix_frames(), performance.now()]")
            time.sleep(10)
            f1, t1 = wd.js("return [Module._brawlix_frames(), performance.now()]")
            w = wd.js(work)
            report["fightFps"] = round((f1 - f0) / ((t1 - t0) / 1000), 1)
            # Headless Chromium is not held to a display's refresh: the work per frame tells
            # whether 60 frames a second fit (16.7 ms each).
            report["frameWorkMeanMs"] = round(w["meanMs"], 2)
            report["frameWorkWorstMs"] = round(w["worstMs"], 2)
            report["report"] = json.loads(wd.js("return UTF8ToString(Module._brawlix_report())"))
            wd.screenshot(os.path.join(out, "three-enemies.png"))
            print("measured: " + json.dumps(report))
    except Exception as e:  # a failed step ends the check with its reason
        failures.append(str(e))
    finally:
        wd.quit()
        driver.terminate()
        try:
            driver.wait(10)
        except subprocess.TimeoutExpired:
            driver.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if failures:
        for f in failures:
            print("web check FAILED: " + f, file=sys.stderr)
        return 1
    print("web check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
