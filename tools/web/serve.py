#!/usr/bin/env python3
"""Serves the site folder on the loopback address only, with the types browsers insist on
(application/wasm for the module, the manifest's own type) and no caching by the browser beyond
revalidation (the service worker keeps the offline copy). Standard library only.

Prints the address to open as its last line, then serves until interrupted.
--log FILE appends one line per answer: method, path, status, bytes sent (headers and body),
which the benchmarks read to weigh what a page loads.
"""

import argparse
import errno
import functools
import http.server
import os
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".hlp": "text/html; charset=utf-8",  # the help file is HTML
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".woff2": "font/woff2",
    ".wav": "audio/wav",
    ".txt": "text/plain",  # the word files are CP932: no charset claimed
}


class _CountingWriter:
    """The connection's writer, counting the bytes that go through it."""

    def __init__(self, raw):
        self.raw, self.count = raw, 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def __getattr__(self, name):
        return getattr(self.raw, name)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive: the page loads some forty files
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    log_file = None
    log_lock = threading.Lock()
    verbose = False

    def setup(self):
        super().setup()
        self.wfile = _CountingWriter(self.wfile)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def handle_one_request(self):
        before, self.status, self.command = self.wfile.count, 0, None
        super().handle_one_request()
        if self.log_file and self.command:
            with self.log_lock:
                self.log_file.write(f"{self.command} {self.path} {self.status} {self.wfile.count - before}\n")
                self.log_file.flush()

    def log_message(self, format, *args):
        if self.verbose:
            super().log_message(format, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection mid-answer (a tab closed, a reload) is no fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--directory", required=True, help="the site folder")
    ap.add_argument("--port", type=int, help="the port (default $NEMOKA_PORT, else 8080, else a free one; 0: a free one)")
    ap.add_argument("--log", help="append a line per answer to this file")
    ap.add_argument("--verbose", action="store_true", help="print each request")
    args = ap.parse_args()

    handler = functools.partial(SiteHandler, directory=args.directory)
    SiteHandler.verbose = args.verbose
    if args.log:
        SiteHandler.log_file = open(args.log, "a", encoding="utf-8")

    asked = args.port if args.port is not None else os.environ.get("NEMOKA_PORT")
    ports = [int(asked)] if asked not in (None, "") else [8080, 0]
    for port in ports:
        try:
            server = SiteServer(("127.0.0.1", port), handler)
            break
        except OSError as e:
            if e.errno != errno.EADDRINUSE or port == ports[-1]:
                sys.exit(f"cannot serve on 127.0.0.1:{port}: {e.strerror}")
    host, port = server.server_address[:2]
    print(f"Serving {os.path.abspath(args.directory)} on this machine only; open:")
    print(f"http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
