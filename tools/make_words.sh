#!/bin/bash
# Builds the two word files the game reads from data/src/words-*.txt (UTF-8, LF):
#   data/熟語意味.txt  every line as written: idiom,meaning
#   data/ネモカ.txt    the idiom of each line only
# Both are written in CP932 with CR LF line ends. Nothing is replaced until
# both files have been converted, so a failed run leaves the old files intact.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/data/src"
out="$root/data"

shopt -s nullglob
sources=("$src"/words-*.txt)
shopt -u nullglob
if [ ${#sources[@]} -eq 0 ]; then
    echo "make_words.sh: no source files in $src" >&2
    exit 1
fi
# The glob expands in name order (LC_ALL=C keeps it byte order).
export LC_ALL=C

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cat "${sources[@]}" > "$tmp/all.txt"
if grep -q $'\r' "$tmp/all.txt"; then
    echo "make_words.sh: a source file has CR line ends; keep them LF" >&2
    exit 1
fi
if [ -n "$(tail -c 1 "$tmp/all.txt")" ]; then
    echo "make_words.sh: the last source line has no line end" >&2
    exit 1
fi

sed 's/$/\r/' "$tmp/all.txt" > "$tmp/meanings.utf8"
cut -d, -f1 "$tmp/all.txt" | sed 's/$/\r/' > "$tmp/idioms.utf8"

if ! iconv -f UTF-8 -t CP932 "$tmp/meanings.utf8" > "$tmp/meanings.cp932"; then
    echo "make_words.sh: iconv could not convert the meanings to CP932" >&2
    exit 1
fi
if ! iconv -f UTF-8 -t CP932 "$tmp/idioms.utf8" > "$tmp/idioms.cp932"; then
    echo "make_words.sh: iconv could not convert the idioms to CP932" >&2
    exit 1
fi

mv "$tmp/meanings.cp932" "$out/熟語意味.txt"
mv "$tmp/idioms.cp932" "$out/ネモカ.txt"
echo "make_words.sh: wrote $(wc -l < "$tmp/all.txt") idioms to $out/ネモカ.txt and $out/熟語意味.txt"
