#!/usr/bin/env bash
# Installs what is missing, builds the release and packs it as a Debian package.
# The last line of output is the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
cmake --preset release >/dev/null
cmake --build --preset release --target nemoka nemoka_data nemoka_docs -j"$(nproc)" >&2
out=$PWD/build/release/package
rm -rf "$out"
(cd build/release && cpack -G DEB -B "$out" >&2)
debs=("$out"/nemoka_*.deb)
[ -f "${debs[0]}" ] || { echo "no .deb was made" >&2; exit 1; }
echo "${debs[0]}"
