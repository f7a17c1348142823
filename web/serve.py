#!/usr/bin/env python3
"""Serves the web build (build-web/ by default) on 127.0.0.1: the right types for the page's
files (application/wasm among them), and the precompressed .br or .gz copy that tools/build-web
made when the browser takes it. --lan listens on every address, for a phone on the same network."""
import argparse
import functools
import http.server
import os
import socketserver
import subprocess
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".jsonl": "application/x-ndjson",
    ".json": "application/json",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self.send_file(path + suffix, self.guess_type(path), encoding)
        return super().send_head()

    def send_file(self, path, ctype, encoding):
        f = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        # A new build must reach the page at once.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    verbose = False


def lan_addresses():
    try:
        out = subprocess.run(["ip", "-4", "-o", "addr", "show", "scope", "global"], capture_output=True,
                             text=True, timeout=5).stdout
    except (OSError, subprocess.SubprocessError):
        return []
    return [line.split()[3].split("/")[0] for line in out.splitlines() if len(line.split()) > 3]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("dir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    ap.add_argument("--port", type=int, default=8080, help="port (0: any free one; default 8080)")
    ap.add_argument("--lan", action="store_true", help="listen on every address, for a phone on the same network")
    ap.add_argument("--verbose", action="store_true", help="log every request")
    a = ap.parse_args()
    root = os.path.abspath(a.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve: no index.html in {root}: build it with tools/build-web")
    server = Server(("0.0.0.0" if a.lan else "127.0.0.1", a.port), functools.partial(Handler, directory=root))
    server.verbose = a.verbose
    port = server.server_address[1]
    print(f"serve: Skypark at http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
    if a.lan:
        for address in lan_addresses():
            print(f"serve: from a phone on the same network: http://{address}:{port}/", flush=True)
    else:
        print("serve: to play from a phone on the same network, run with --lan (tools/play --web --lan) and open "
              "this machine's address on the phone", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
