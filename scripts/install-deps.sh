#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian 12, only what is missing.
# Usage: scripts/install-deps.sh [play|package|test|web]
set -euo pipefail
mode=${1:-test}

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools
            qt6-image-formats-plugins libqt6svg6-dev libgtest-dev libgmock-dev
            qt6-qpa-plugins fonts-ipafont-gothic fonts-ipafont-mincho
            libcanberra-dev libcanberra-pulse)
# emscripten (with its node): the browser build, whose rules' tests run under node.
test_pkgs=(clang libclang-rt-14-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
           pulseaudio pulseaudio-utils libx11-dev at-spi2-core python3-pyatspi dbus dbus-x11
           orca desktop-file-utils appstream lintian python3 emscripten)
# CPack's Debian packages: dpkg-shlibdeps finds the libraries, file tells it which are programs.
package_pkgs=(dpkg-dev file)
# The browser build: Emscripten, fontTools with brotli to cut the fonts to WOFF2, rsvg-convert
# for the large icons, and Chromium that the browser tests and benchmarks drive.
web_pkgs=(cmake make emscripten python3 python3-fonttools python3-brotli librsvg2-bin fontconfig
          fonts-ipafont-gothic fonts-ipafont-mincho chromium)

# Node and npm only when missing: a node from another repository brings its own npm, and
# Debian's npm package would conflict with it.
node_pkgs=()
command -v node >/dev/null || node_pkgs+=(nodejs)
command -v npm >/dev/null || node_pkgs+=(npm)

pkgs=("${build_pkgs[@]}")
case "$mode" in
  package) pkgs+=("${package_pkgs[@]}") ;;
  # The test command also builds the browser version and plays it in Chromium.
  test) pkgs+=("${package_pkgs[@]}" "${test_pkgs[@]}" "${web_pkgs[@]}" "${node_pkgs[@]}") ;;
  web) pkgs=("${web_pkgs[@]}" "${node_pkgs[@]}") ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq </dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
