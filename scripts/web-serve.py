#!/usr/bin/env python3
"""Serves the web build's page (build/web/) to a browser.

    scripts/web-serve.py DIR [--port N] [--lan]   serve DIR (on 127.0.0.1 unless --lan)
    scripts/web-serve.py --compress DIR           write FILE.gz beside every file of the page

Files go out gzip-compressed (the FILE.gz made at build time) to browsers that accept it, with
their proper types (application/wasm lets the browser compile while it downloads). --lan listens
on every address of the machine so that a phone on the same network can open the page; the
addresses to type are printed. --port 0 takes the first free port of 8700-8799.
"""

import argparse
import gzip
import http.server
import os
import socket
import subprocess
import sys

COMPRESSED = (".html", ".js", ".wasm", ".data")
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8"}
PORTS = range(8700, 8800)


def compress(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        target = path + ".gz"
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
            continue
        with open(path, "rb") as src, open(target + ".tmp", "wb") as raw:
            # mtime 0: the same page compresses to the same bytes
            with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
                out.write(src.read())
        os.replace(target + ".tmp", target)


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        gz = path + ".gz"
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if ext in COMPRESSED and wants_gzip and os.path.isfile(gz) and \
                os.path.getmtime(gz) >= os.path.getmtime(path):
            body = gz
        elif os.path.isfile(path):
            body = None
        else:
            self.send_error(404)
            return None
        f = open(body or path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, self.guess_type(path)))
        if body:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", "no-cache")  # a rebuilt game is seen at the next load
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False


def open_server(host, port):
    handler = lambda *a, **k: Handler(*a, directory=ARGS.dir, **k)  # noqa: E731
    if port:
        return Server((host, port), handler)
    for candidate in PORTS:
        try:
            return Server((host, candidate), handler)
        except OSError:
            continue
    sys.exit("web-serve: no free port in 8700-8799")


def lan_addresses():
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
        return [a for a in out.split() if ":" not in a]
    except (OSError, subprocess.SubprocessError):
        return []


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dir")
    parser.add_argument("--compress", action="store_true", help="write the .gz files and exit")
    parser.add_argument("--port", type=int, default=8700)
    parser.add_argument("--lan", action="store_true", help="listen on the local network too")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    ARGS = parser.parse_args()
    if ARGS.compress:
        compress(ARGS.dir)
        return
    if not os.path.isfile(os.path.join(ARGS.dir, "index.html")):
        sys.exit(f"web-serve: no page in {ARGS.dir} (build it with ./play --web)")
    server = open_server("0.0.0.0" if ARGS.lan else "127.0.0.1", ARGS.port)
    server.verbose = ARGS.verbose
    port = server.server_address[1]
    print(f"web-serve: the game is at http://127.0.0.1:{port}/", flush=True)
    if ARGS.lan:
        for address in lan_addresses():
            print(f"web-serve: on a phone on this network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
