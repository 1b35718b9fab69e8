#!/usr/bin/python3
"""Renders the site's large icons from the game's SVG icon with rsvg-convert.

  icon-192.png, icon-512.png             the icon as drawn (transparent around the cards)
  icon-maskable-192.png, -512.png        on a full square of the board's green, the cards
                                         inside the central circle that every launcher's mask
                                         keeps (a circle of 80 % of the side)
  apple-touch-icon.png                   180 px, opaque (iOS shows transparency as black)
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

BOARD_GREEN = "#00c000"
# The cards fill the icon's square; inside the mask's circle a square may take 80 % / sqrt 2 of
# the side; the cards stand inside their square with a margin and round corners: at 0.6 the farthest
# of their pixels lies 0.38 of the side from the centre, inside the circle (0.40).
SAFE = 0.6


def on_green(svg_text, safe):
    """The icon set inside a square of the board's green, scaled by safe and centred."""
    # The original document becomes a nested <svg>, placed by x, y, width and height.
    body = re.sub(r"^\s*<\?xml[^>]*\?>", "", svg_text)
    inset = (1 - safe) / 2 * 256
    body = re.sub(r"<svg\b[^>]*?\bwidth=\"[^\"]*\"\s+height=\"[^\"]*\"",
                  f'<svg x="{inset:g}" y="{inset:g}" width="{safe * 256:g}" height="{safe * 256:g}"',
                  body, count=1)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        f'<rect width="256" height="256" fill="{BOARD_GREEN}"/>\n{body}\n</svg>\n'
    )


def render(rsvg, svg, size, out):
    subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", str(out), str(svg)], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--svg", required=True, help="the game's icon (SVG)")
    ap.add_argument("--out", required=True, help="the site's icons folder")
    ap.add_argument("--rsvg", default="rsvg-convert", help="rsvg-convert's path")
    args = ap.parse_args()

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    svg_text = pathlib.Path(args.svg).read_text(encoding="utf-8")
    if not re.search(r"<svg\b[^>]*?\bwidth=\"[^\"]*\"\s+height=\"[^\"]*\"", svg_text):
        sys.exit(f"{args.svg}: no <svg width=... height=...> to place inside the green square")
    for size in (192, 512):
        render(args.rsvg, args.svg, size, out / f"icon-{size}.png")
    with tempfile.TemporaryDirectory() as tmp:
        framed = pathlib.Path(tmp) / "maskable.svg"
        framed.write_text(on_green(svg_text, SAFE), encoding="utf-8")
        for size in (192, 512):
            render(args.rsvg, framed, size, out / f"icon-maskable-{size}.png")
        # iOS rounds the corners only a little: the cards may take more of the square.
        touch = pathlib.Path(tmp) / "touch.svg"
        touch.write_text(on_green(svg_text, 0.8), encoding="utf-8")
        render(args.rsvg, touch, 180, out / "apple-touch-icon.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
