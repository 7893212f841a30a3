#!/usr/bin/env python3
"""Finishes the browser build in BUILD_WEB_DIR for installing and a small download.

usage: web_package.py BUILD_WEB_DIR
- icons/: the game's icon drawn by its own offscreen renderer (the node build's --icon) at the
  sizes phones and browsers ask for, and favicon.ico for browsers that ask without a link;
- brawlix.webmanifest: name, icons, landscape, full screen, theme colour;
- sw.js: the service worker, with each file's content hash, so a new build replaces only the
  files that changed and takes effect on the next start; the clip worker's files are kept the
  first time "Save clip" fetches them (not on the first open, which stays small);
- NAME.gz and NAME.br beside every file the page loads, for scripts/web_server.py to send.
"""
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

ICON_SIZES = (32, 48, 180, 192, 512)
THEME = "#222b44"  # the icon's background, the menu's panel blue


def draw_icons(build):
    icons = os.path.join(build, "icons")
    os.makedirs(icons, exist_ok=True)
    node = shutil.which("node") or shutil.which("nodejs") or "node"
    for size in ICON_SIZES:
        out = os.path.join(icons, f"icon-{size}.png")
        subprocess.run([node, os.path.join(build, "brawlix-node.js"), "--icon", out, "--size", f"{size}x{size}"],
                       cwd=build, check=True, stdout=subprocess.DEVNULL)
    # An .ico may hold PNGs as they are: a header, one directory entry each, then the images.
    images = [open(os.path.join(icons, f"icon-{s}.png"), "rb").read() for s in (32, 48)]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for size, png in zip((32, 48), images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(os.path.join(build, "favicon.ico"), "wb") as f:
        f.write(head + entries + b"".join(images))


def write_manifest(build):
    manifest = {
        "name": "Brawlix",
        "short_name": "Brawlix",
        "description": "Ragdoll stickman fights",
        "start_url": "brawlix.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": THEME,
        "background_color": "#000000",
        "icons": [{"src": f"icons/icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png",
                   "purpose": "any maskable"} for s in (192, 512)],
    }
    with open(os.path.join(build, "brawlix.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")


# Files the page needs, relative to the build folder.
def page_files(build):
    files = ["brawlix.html", "brawlix.js", "brawlix.wasm", "brawlix.data", "brawlix.webmanifest", "favicon.ico"]
    files += [f"icons/icon-{s}.png" for s in ICON_SIZES]
    return [f for f in files if os.path.exists(os.path.join(build, f))]


# Files only "Save clip" loads (the clip worker and its instance of the game).
def clip_files(build):
    files = ["clip-worker.js", "brawlix-clip.js", "brawlix-clip.wasm", "brawlix-clip.data"]
    return [f for f in files if os.path.exists(os.path.join(build, f))]


SERVICE_WORKER = """// Written by scripts/web_package.py. Keeps each of the page's files in a cache named by its
// content hash: a start without a network plays from the caches, and a new build (a new sw.js)
// fetches only the files whose hash changed. The new files take over on the next start: this
// worker waits until every page of the old one is closed.
const FILES = %s;
// Not fetched at install: kept the first time the page asks for them.
const LATER = new Set(%s);
const PREFIX = 'brawlix:';
const cacheName = (name) => PREFIX + name + ':' + FILES[name];

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all(Object.keys(FILES).filter((name) => !LATER.has(name)).map(async (name) => {
    if (await caches.has(cacheName(name))) return;
    const response = await fetch(new Request(name, {cache: 'no-cache'}));
    if (!response.ok) throw new Error(name + ': ' + response.status);
    await (await caches.open(cacheName(name))).put(name, response);
  })));
});

self.addEventListener('activate', (event) => {
  const keep = new Set(Object.keys(FILES).map(cacheName));
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((n) => n.startsWith(PREFIX) && !keep.has(n)).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope).pathname;
  let name = url.pathname.startsWith(scope) ? url.pathname.slice(scope.length) : '';
  if (name === '') name = 'brawlix.html';
  if (!(name in FILES)) return;
  event.respondWith(caches.open(cacheName(name)).then((cache) => cache.match(name).then(async (hit) => {
    if (hit) return hit;
    const response = await fetch(event.request);
    if (LATER.has(name) && response.ok) await cache.put(name, response.clone());
    return response;
  })));
});
"""


def write_service_worker(build):
    hashes = {}
    for name in page_files(build) + clip_files(build):
        with open(os.path.join(build, name), "rb") as f:
            hashes[name] = hashlib.sha256(f.read()).hexdigest()[:16]
    with open(os.path.join(build, "sw.js"), "w") as f:
        f.write(SERVICE_WORKER % (json.dumps(hashes, indent=2), json.dumps(clip_files(build))))


def compress(build):
    brotli = shutil.which("brotli")
    if not brotli:
        raise SystemExit("web_package: the brotli tool is missing (Debian package brotli)")
    for name in page_files(build) + clip_files(build) + ["sw.js"]:
        path = os.path.join(build, name)
        if name.endswith(".png"):
            continue  # already compressed
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    draw_icons(build)
    write_manifest(build)
    write_service_worker(build)
    compress(build)
    sizes = {n: os.path.getsize(os.path.join(build, n + ".br")) for n in ("brawlix.wasm", "brawlix.data", "brawlix.js")}
    print("web package: " + ", ".join(f"{n} {v} bytes with brotli" for n, v in sizes.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
