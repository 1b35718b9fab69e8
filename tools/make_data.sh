#!/usr/bin/env bash
# Regenerates the game's pictures and sounds in data/ from their sources:
#   tools/art/        a small Qt program and its SVG drawings  -> the pictures
#   tools/sounds/     a Python script (standard library only)  -> the wave files
# The outputs are committed, so playing never needs this script. The help file
# data/NEMOKA134.hlp is written by hand; the picture it shows is drawn here.
# The word files have their own script, tools/make_words.sh.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${NEMOKA_ART_BUILD:-$root/build/art}

cmake -S "$root/tools/art" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# Drawing text needs a GUI application, which runs here without a screen.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
  "$build/nemoka_art" "$root/tools/art/svg" "$root/data"

python3 "$root/tools/sounds/make_sounds.py" "$root/data"
