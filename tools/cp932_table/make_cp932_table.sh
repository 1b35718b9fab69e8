#!/bin/bash
# Regenerates words/cp932_table.inc, the CP932 tables of the browser build, from this machine's
# glibc. The desktop build converts through glibc's iconv; the browser's C library has no CP932,
# so the browser build converts through these tables instead. The words tests compare the two
# on every byte pair and every code point (Cp932Table.*); run them after regenerating.
# Usage: bash tools/cp932_table/make_cp932_table.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

g++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/make_cp932_table" "$root/tools/cp932_table/make_cp932_table.cpp"
"$tmp/make_cp932_table" > "$tmp/cp932_table.inc"
mv "$tmp/cp932_table.inc" "$root/words/cp932_table.inc"
echo "make_cp932_table.sh: wrote $root/words/cp932_table.inc"
