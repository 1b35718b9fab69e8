#!/usr/bin/python3
"""Writes the site's service worker: the template with the list of every file of the site and
a cache name that is a hash of their names and contents, so that any change to any file makes
a new cache (and the old one is dropped when the new worker takes over).

The file is rewritten only when its text changes.
"""

import argparse
import hashlib
import json
import pathlib
import sys
import urllib.parse

WORKER = "sw.js"
# The ASCII characters a URL's path keeps as they are.
URL_PATH_SAFE = "".join(chr(c) for c in range(0x21, 0x7F) if chr(c) not in '"#%<>?`{}')


def site_files(site):
    """Every file under the site folder except the worker itself and hidden files, sorted."""
    files = []
    for path in site.rglob("*"):
        rel = path.relative_to(site)
        if not path.is_file() or rel.as_posix() == WORKER or any(p.startswith(".") for p in rel.parts):
            continue
        files.append(rel.as_posix())
    return sorted(files)


def contents_hash(site, files, template):
    digest = hashlib.sha256(template.encode("utf-8"))
    for name in files:
        digest.update(name.encode("utf-8") + b"\0")
        digest.update(hashlib.sha256((site / name).read_bytes()).digest())
    return digest.hexdigest()[:16]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--site", required=True, help="the site folder")
    ap.add_argument("--template", required=True, help="web/offline/sw.js.in")
    args = ap.parse_args()

    site = pathlib.Path(args.site)
    template = pathlib.Path(args.template).read_text(encoding="utf-8")
    files = site_files(site)
    if "index.html" not in files:
        print(f"make_sw: note: {site} has no index.html yet", file=sys.stderr)
    # Relative to the worker, so the site works from any folder of a host; percent-encoded as
    # a browser encodes a path (so the keys equal the page's requests: "@" stays), and the
    # worker is plain ASCII.
    urls = [urllib.parse.quote(name, safe=URL_PATH_SAFE) for name in files]
    cache = contents_hash(site, files, template)
    text = template.replace("@HASH@", cache)
    text = text.replace("@FILES@", json.dumps(urls, indent=2))
    out = site / WORKER
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
        print(f"make_sw: {len(files)} files, cache {cache}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
