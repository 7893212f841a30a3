#!/usr/bin/env python3
"""Plays the browser build in headless Chromium through chromedriver (WebDriver over HTTP).

usage: web_check.py BUILD_WEB_DIR [--measure]
Serves BUILD_WEB_DIR on 127.0.0.1 with scripts/web_server.py, then checks: a first open moves at
most 2 MB and draws the menu within 0.5 s, the manifest and its icons, a reload with the network
off still reaches a fight, a touch tap on Survival reaches a fight, the picture is not blank, a
finger on the stick steers the fighter, a stored value survives a reload, on an emulated phone
the canvas fills the screen at its pixel density with the game's view inside, every button of
the menus and the pause takes a touch on two phone shapes and a 16:9 window, a seeded run ends
as the node build's, and a fight's "Save clip" offers a download that decodes as an animated
WebP at 480 x 270 (the fight's recording replaying exactly under node). --measure adds the frame
rate of a three-enemy bot fight.
Pictures go to BUILD_WEB_DIR/check/.
"""
import base64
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


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_server  # noqa: E402  (beside this script)


def serve(build, port):
    server = web_server.make_server(build, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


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

    def js_async(self, script, *args):
        """Runs script with a callback as its last argument; returns what it passes to it."""
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)})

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


def play_steps(wd, lines):
    """Runs driver steps (app/Driver.h) in the page until they pass; raises with the failure."""
    if not lines:
        return
    if wd.js("return Module.ccall('brawlix_drive','number',['string'],[arguments[0]])", "\n".join(lines)) != 1:
        raise AssertionError(wd.js("return UTF8ToString(Module._brawlix_drive_status())"))
    status = wait_for("the page's steps", lambda: (lambda v: v if v != "running" else None)(
        wd.js("return UTF8ToString(Module._brawlix_drive_status())")), 60)
    if status != "passed":
        raise AssertionError(f"{status} (after {lines[-1]!r})")


# A stand-in for a pad on the Gamepad API's standard layout (A is button 0, the d-pad 12 to 15):
# padPress(i) holds button i for 150 ms. SDL reads the pad when its timestamp changes.
FAKE_GAMEPAD = """
var pad = {id: 'Check pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
           axes: [0, 0, 0, 0], buttons: []};
for (var i = 0; i < 17; ++i) pad.buttons.push({pressed: false, touched: false, value: 0});
navigator.getGamepads = function() { return [pad]; };
window.padPress = function(i) {
  pad.buttons[i] = {pressed: true, touched: true, value: 1};
  pad.timestamp = performance.now();
  setTimeout(function() {
    pad.buttons[i] = {pressed: false, touched: false, value: 0};
    pad.timestamp = performance.now();
  }, 150);
};
var connected = new Event('gamepadconnected');
connected.gamepad = pad;
window.dispatchEvent(connected);
"""


def play_by_touch(wd, script):
    """Plays a driver script (app/Driver.h's steps): each `touch PATH` is a tap of the browser's own
    touch input at the middle of the rectangle the game gives for PATH, every other step runs in
    the page. Returns the number of touches, or raises with the failing line."""
    def run_in_page(lines):
        play_steps(wd, lines)

    rect_of = "return UTF8ToString(Module.ccall('brawlix_rect','number',['string'],[arguments[0]]))"
    frames = "return Module._brawlix_frames()"
    pending, touches = [], 0
    for line in open(script):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if not line.startswith("touch "):
            pending.append(line)
            continue
        run_in_page(pending)
        pending = []
        path = line[len("touch "):]

        def settled():  # reachable and no longer sliding or popping in
            a = wd.js(rect_of, path)
            if not a:
                return None
            time.sleep(0.15)
            return a if wd.js(rect_of, path) == a else None
        x, y, w, h = [int(v) for v in wait_for(f"'{path}' to touch", settled, 10).split()]
        wd.tap(x + w / 2, y + h / 2)
        # The game reads the touch on its next frame: the steps after it wait for that.
        seen = wd.js(frames)
        wait_for("frames after the touch", lambda: wd.js(frames) >= seen + 3, 5)
        touches += 1
    run_in_page(pending)
    return touches


def webp_frames(data):
    """(width, height, frames) of an animated WebP: its VP8X canvas and its ANMF chunks, else None."""
    if len(data) < 30 or data[:4] != b"RIFF" or data[8:12] != b"WEBP":
        return None
    pos, size, frames = 12, None, 0
    while pos + 8 <= len(data):
        tag, length = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if tag == b"VP8X" and length >= 10:
            if not data[pos + 8] & 0x02:  # the animation flag
                return None
            size = (1 + int.from_bytes(data[pos + 12:pos + 15], "little"),
                    1 + int.from_bytes(data[pos + 15:pos + 18], "little"))
        elif tag == b"ANMF":
            frames += 1
        pos += 8 + length + (length & 1)
    return (size[0], size[1], frames) if size and pos == len(data) else None


# What Chromium's own decoder makes of the last clip: its frame count and the last frame's size.
DECODE_CLIP = """
var done = arguments[arguments.length - 1];
Module.lastClip.blob.arrayBuffer().then(async function(bytes) {
  var decoder = new ImageDecoder({data: bytes, type: 'image/webp'});
  await decoder.tracks.ready;
  var frames = decoder.tracks.selectedTrack.frameCount;
  var last = await decoder.decode({frameIndex: frames - 1});
  done({frames: frames, width: last.image.displayWidth, height: last.image.displayHeight});
}).catch(function(e) { done({error: String(e)}); });
"""

# The newest fight recording the page keeps beside its profile, in base64.
NEWEST_FIGHT = """
var names = Module.FS.readdir('/profile/replays').filter(function(n) { return /^fight-.*\\.brec$/.test(n); }).sort();
if (!names.length) return '';
var bytes = Module.FS.readFile('/profile/replays/' + names[names.length - 1]), text = '';
for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
return names.length + ' ' + btoa(text);
"""


def check_save_clip(wd, page, origin, build, out, failures):
    """A bot fight of the first level to its win screen; a touch on "Save clip" brings a download
    of an animated WebP at 480 x 270, which Chromium decodes; the fight's recording, kept in the
    page's storage, replays under node to the very same end."""
    downloads = tempfile.mkdtemp(prefix="brawlix-downloads-")
    try:
        wd.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        wd.go("about:blank")
        wd.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
        wd.go(page + "&mode=story&chapter=1&level=1&autoplay")
        started = time.time()
        x, y, w, h = wait_ui(wd, "/Header/Save Clip", 180)[1]
        fight = time.time() - started
        wd.tap(x + w / 2, y + h / 2)
        tapped = time.time()

        def arrived():
            done = [n for n in os.listdir(downloads) if n.endswith(".webp")]
            return done[0] if done else None
        name = wait_for("the clip's download", arrived, 180)
        with open(os.path.join(downloads, name), "rb") as f:
            data = f.read()
        shutil.copy(os.path.join(downloads, name), os.path.join(out, "clip.webp"))
        got = webp_frames(data)
        decoded = wd.js_async(DECODE_CLIP)
        print(f"save clip: the win screen after {fight:.0f} s of a bot fight; {name} downloaded "
              f"{time.time() - tapped:.0f} s after the touch, {len(data)} bytes, {got} by its chunks, "
              f"Chromium decodes {decoded}")
        if not got or got[:2] != (480, 270) or got[2] < 40:
            failures.append(f"the clip's download is no animated WebP of 480x270 with 2 s of frames or more ({got})")
        elif decoded.get("frames") != got[2] or (decoded.get("width"), decoded.get("height")) != (480, 270):
            failures.append(f"Chromium decodes the clip as {decoded}, not {got[2]} frames at 480x270")
        if len(data) > 2_000_000:
            failures.append(f"the clip is {len(data)} bytes, over 2 MB")

        node_js = os.path.join(build, "brawlix-node.js")
        kept = (wd.js(NEWEST_FIGHT) or "").split(" ", 1)
        if len(kept) != 2:
            failures.append("the page kept no recording of the fight beside its profile")
        elif os.path.exists(node_js):
            recording = os.path.join(downloads, "fight.brec")
            with open(recording, "wb") as f:
                f.write(base64.b64decode(kept[1]))
            lines = subprocess.run([shutil.which("node") or "nodejs", node_js, "--headless", "--replay", recording],
                                   cwd=build, capture_output=True, text=True, timeout=300).stdout.strip().splitlines()
            replay = json.loads(lines[-1]) if lines else {}
            print(f"the page kept {kept[0]} fight recording(s); the newest ({os.path.getsize(recording)} bytes) "
                  f"replays under node: {replay.get('outcome')}, replayMatches {replay.get('replayMatches')}")
            if replay.get("replayMatches") is not True:
                failures.append(f"the page's fight recording does not replay to its end under node "
                                f"({replay.get('replayDifference', lines[-1:] )})")
    finally:
        shutil.rmtree(downloads, ignore_errors=True)


def main():
    build = os.path.abspath(sys.argv[1])
    measure = "--measure" in sys.argv[2:]
    out = os.path.join(build, "check")
    os.makedirs(out, exist_ok=True)
    port, driver_port = free_port(), free_port()
    server = serve(build, port)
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

        # A first open on a fresh profile: what it moves over the network (files sent precompressed,
        # the service worker's copies revalidated), and how soon the menu is drawn.
        web_server.Handler.sent = 0
        wd.go(page)
        path, rect = wait_ui(wd, "Canvas/Main/Survival", 60)
        first = wd.js("return Module._brawlix_first_frame_ms()")
        report["firstFrameMs"] = round(first, 1)
        print(f"menu up: first frame {first:.0f} ms after navigation; Survival at {rect}")
        wd.screenshot(os.path.join(out, "menu.png"))
        wd.js("window.offlineReady = false; navigator.serviceWorker.ready.then(function() { offlineReady = true; })")
        wait_for("the service worker to hold the page's files", lambda: wd.js("return offlineReady"), 60)
        report["firstOpenBytes"] = web_server.Handler.sent
        print(f"first open: {web_server.Handler.sent} bytes transferred, the page's files kept for offline play")
        if web_server.Handler.sent > 2_000_000:
            failures.append(f"a first open transfers {web_server.Handler.sent} bytes, over 2 MB")

        # Installable: the manifest's fields, its icons and the favicon.
        def fetch(name):
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/{name}", timeout=10) as r:
                return r.read()
        linked = wd.js("var l = document.querySelector('link[rel=manifest]'); return l ? l.href : ''")
        manifest = json.loads(fetch("brawlix.webmanifest"))
        want = {"name": "Brawlix", "display": "fullscreen", "orientation": "landscape", "theme_color": "#222b44"}
        wrong = {k: manifest.get(k) for k, v in want.items() if manifest.get(k) != v}
        if not linked.endswith("brawlix.webmanifest") or wrong:
            failures.append(f"the manifest is not linked or has wrong fields ({linked!r}, {wrong})")
        sizes = set()
        for icon in manifest.get("icons", []):
            got = png_size(fetch(icon["src"]))
            if got is None or f"{got[0]}x{got[1]}" != icon["sizes"]:
                failures.append(f"the icon {icon['src']} is not a {icon['sizes']} PNG ({got})")
            sizes.add(icon["sizes"])
        if not {"192x192", "512x512"} <= sizes:
            failures.append(f"the manifest lacks the 192 and 512 pixel icons phones ask for ({sorted(sizes)})")
        favicon = fetch("favicon.ico")
        if favicon[:4] != b"\x00\x00\x01\x00":
            failures.append("favicon.ico is not an icon")
        print(f"manifest: {', '.join(f'{k} {manifest.get(k)}' for k in want)}; icons {sorted(sizes)}; favicon "
              f"{len(favicon)} bytes")

        # Offline: the network off (for the page, and the server gone) and a reload: the menu comes
        # up from the service worker's copies and a fight starts.
        wd.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                    "uploadThroughput": -1})
        server.shutdown()
        server.server_close()
        try:
            wd.call("POST", "/refresh", {})
            x, y, w, h = wait_ui(wd, "Canvas/Main/Survival", 60)[1]
            wd.tap(x + w / 2, y + h / 2)
            wait_ui(wd, "Hud/Top/Pause", 30)
            print("offline: the reloaded page came up from its own copies and a fight started")
        except AssertionError as e:
            failures.append(f"offline: {e}")
        finally:
            wd.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                        "uploadThroughput": -1})
            server = serve(build, port)
        wd.go(page)
        path, rect = wait_ui(wd, "Canvas/Main/Survival", 60)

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
        # The menu's first frame within 0.5 s: the first open (compiling the wasm) or this start
        # from the browser's caches, whichever is quicker (a loaded machine slows the first).
        again = wd.js("return Module._brawlix_first_frame_ms()")
        report["firstFrameAgainMs"] = round(again, 1)
        print(f"menu's first frame: {first:.0f} ms on the first open, {again:.0f} ms on a later start")
        if min(first, again) > 500:
            failures.append(f"the menu's first frame came {min(first, again):.0f} ms after navigation, over 0.5 s")
        back = wd.js("return UTF8ToString(Module.ccall('brawlix_pref_get','number',['string'],['WebCheck']))")
        print(f"stored '{token}', read back '{back}' after a reload")
        if back != token:
            failures.append(f"the stored value did not survive a reload ('{back}' instead of '{token}')")

        # A game controller through the browser's Gamepad API (a stand-in pad, as headless Chromium
        # has none): the first A shows the focus ring, the d-pad moves it, A presses Survival.
        wd.js(FAKE_GAMEPAD)
        for button, then in ((0, "expect focus Menu Canvas/Main/Story"),
                             (15, "expect focus Menu Canvas/Main/Survival"), (0, "until screen Hud 10")):
            wd.js("padPress(arguments[0])", button)
            time.sleep(0.4)
            try:
                play_steps(wd, [then])
            except AssertionError as e:
                failures.append(f"the game controller: {e}")
                break
        else:
            print("game controller: the focus ring moved from Story to Survival and A started the fight")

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

        # Every button of the main menu, the settings, the level select and the pause, touched on
        # phones of two shapes and in a 16:9 window, each on a fresh profile; each touch is followed
        # by what the button does (the same script runs natively with SDL finger events).
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "drive",
                              "every-button-by-touch.drive")
        origin = f"http://127.0.0.1:{port}"
        for width, height in ((844, 390), (915, 412), (1280, 720)):
            if height == 720:  # a desktop window of 16:9 with a touch screen
                wd.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                              "deviceScaleFactor": 1, "mobile": False})
            else:
                phone(width, height)
            wd.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            wd.go("about:blank")
            wd.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
            wd.go(page)
            wait_ui(wd, "Canvas/Main/Survival", 60)
            started = time.time()
            try:
                n = play_by_touch(wd, script)
                print(f"{width}x{height}: {n} buttons touched, each did what it does ({time.time() - started:.0f} s)")
            except AssertionError as e:
                wd.screenshot(os.path.join(out, f"touch-{width}x{height}.png"))
                failures.append(f"touching every button at {width}x{height}: {e}")
        wd.cdp("Emulation.clearDeviceMetricsOverride", {})
        wd.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

        # A seeded page run steps the fixed frames of a headless run whatever the display's rate,
        # so its summary matches the node build's run of the same seed: once at the browser's own
        # rate, once with the processor slowed fourfold (fewer frames a second, more steps each).
        node_js = os.path.join(build, "brawlix-node.js")
        if os.path.exists(node_js):
            args = ["--headless", "--scene", "sandbox", "--enemies", "3", "--autoplay", "--seed", "2", "--seconds", "40"]
            lines = subprocess.run([shutil.which("node") or "nodejs", node_js, *args], cwd=build, capture_output=True,
                                   text=True, timeout=300).stdout.strip().splitlines()
            headless = json.loads(lines[-1]) if lines else {}
            # What the command line's runner adds about itself (the bot's setting) is not the fight's.
            for key in ("scene", "wallSeconds", "botSkill", "botRewardedAds"):
                headless.pop(key, None)
            for slower in (1, 4):
                wd.cdp("Emulation.setCPUThrottlingRate", {"rate": slower})
                # On a fresh profile, as the node run's throw-away one (stored settings change a fight).
                wd.go("about:blank")
                wd.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
                wd.go(page + "&scene=sandbox&enemies=3&autoplay&seed=2")
                started = time.time()
                summary = "return JSON.parse(UTF8ToString(Module._brawlix_report()))"
                wait_ui(wd, "Canvas/Joystick", 60)
                # Until the page has played the node run's frames (or its 40 seconds, had it gone on).
                wait_for("the page's run to end", lambda: wd.js(
                    "var r = JSON.parse(UTF8ToString(Module._brawlix_report()));"
                    "return r.frames >= arguments[0] || r.seconds >= 40", headless.get("frames", 1)), 180)
                got = wd.js(summary)
                rate = got["frames"] / max(time.time() - started, 0.001)
                differ = {k: (got.get(k), v) for k, v in headless.items() if got.get(k) != v}
                print(f"seed 2 on the page (processor slowed {slower}x, about {rate:.0f} frames a second of wall time): "
                      f"{got['outcome']} after {got['seconds']} s; {'as' if not differ else 'NOT as'} the node build")
                if differ:
                    failures.append(f"the seeded page run (processor slowed {slower}x) differs from the node build "
                                    f"(page, node): {differ}")
            wd.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
        else:
            print("no node build beside the page: the seeded comparison is skipped")

        try:
            check_save_clip(wd, page, origin, build, out, failures)
        except AssertionError as e:
            wd.screenshot(os.path.join(out, "save-clip.png"))
            failures.append(f"save clip: {e}")

        report["wasmBytes"] = os.path.getsize(os.path.join(build, "brawlix.wasm"))
        report["wasmBrotliBytes"] = os.path.getsize(os.path.join(build, "brawlix.wasm.br"))
        print(f"wasm {report['wasmBytes']} bytes, {report['wasmBrotliBytes']} with brotli")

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
