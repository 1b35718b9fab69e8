#!/usr/bin/env bash
# Packs the build as CPack would for scripts/package.sh, into a folder of its own, and checks
# the package: what it installs where, what it depends on, and that lintian finds no error.
# Usage: package_test.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/nemoka_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no .deb in $work"

dpkg-deb --contents "$deb" | awk '{ print $1, $6 }' >"$work/contents"
expect() {  # a path in the package, with its permission string
  grep -qxF -- "$1 ./$2" "$work/contents" || fail "the package lacks $2 ($1)"
}
expect -rwxr-xr-x usr/games/nemoka
for f in ネモカ.txt 熟語意味.txt 白カード.jpg cut11.jpg cut22.jpg start.wav NEMOKA134.hlp icon-32.png; do
  expect -rw-r--r-- "usr/share/nemoka/$f"
done
expect -rw-r--r-- usr/share/applications/org.example.nemoka3.desktop
for size in 16 32 48 64 128 256; do
  expect -rw-r--r-- "usr/share/icons/hicolor/${size}x$size/apps/nemoka.png"
done
expect -rw-r--r-- usr/share/icons/hicolor/scalable/apps/nemoka.svg
expect -rw-r--r-- usr/share/metainfo/org.example.nemoka3.metainfo.xml
expect -rw-r--r-- usr/share/man/man6/nemoka.6.gz
expect -rw-r--r-- usr/share/doc/nemoka/copyright
# No record file or build leftover rides along.
grep -E '\.log$|\.tmp$|_tests$' "$work/contents" && fail "the package carries files that are not the game's"

[ "$(dpkg-deb -f "$deb" Package)" = nemoka ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-ipafont-gothic fonts-ipafont-mincho libqt6widgets6 libc6; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done

# lintian exits non-zero on an error (or when it cannot run); its warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian"; }
cat "$work/lintian.log"
echo "package: ok ($deb)"
