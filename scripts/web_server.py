#!/usr/bin/env python3
"""Serves the browser build with nothing but Python's standard library.

usage: web_server.py [BUILD_WEB_DIR] [--port 8000] [--bind 127.0.0.1]
Each file is sent as the smallest precompressed copy beside it that the browser accepts
(NAME.br with Content-Encoding: br, else NAME.gz with gzip, else NAME itself), with the right
Content-Type for wasm and the manifest. The page and the service worker are always revalidated,
so a new build is found on the next start; the other files are revalidated too (by date), which
the service worker's per-hash cache makes rare.
"""
import argparse
import email.utils
import functools
import http.server
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".ico": "image/x-icon", ".json": "application/json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Bytes of the responses sent (headers and bodies), for the web check's download figure.
    sent = 0
    sent_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def count(self, n):
        with Handler.sent_lock:
            Handler.sent += n

    def send_header(self, keyword, value):
        self.count(len(keyword) + len(str(value)) + 4)
        super().send_header(keyword, value)

    def do_GET(self):
        self.serve(True)

    def do_HEAD(self):
        self.serve(False)

    def serve(self, body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not found")
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        chosen, encoding = path, None
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, enc
                break
        stat = os.stat(chosen)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= int(stat.st_mtime):
                    self.send_response(304)
                    self.send_header("Last-Modified", modified)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if body:
            with open(chosen, "rb") as f:
                data = f.read()
            self.count(len(data))
            self.wfile.write(data)


def make_server(directory, port=0, bind="127.0.0.1"):
    """A threading server for directory; port 0 picks a free one (server.server_port)."""
    return http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=directory))


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build with precompressed files.")
    parser.add_argument("directory", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    server = make_server(os.path.abspath(args.directory), args.port, args.bind)
    print(f"serving {os.path.abspath(args.directory)} on http://{args.bind}:{server.server_port}/brawlix.html")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
