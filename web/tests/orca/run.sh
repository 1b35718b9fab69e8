#!/usr/bin/env bash
# Plays the browser version in Chromium with the keyboard alone while the screen reader Orca
# listens, as the desktop's Orca run does. Chromium shows a page to Orca only when it runs on a
# screen (not headless), as an unprivileged user with its sandbox on, with a session bus and an
# accessibility bus, renderer accessibility forced and the toolkit's bridge loaded: run as
# root, this script runs itself again as the user nobody. Orca runs without a speech server
# (-d speech) and writes to its debug log what it says ("SPEECH OUTPUT") and, for the page's
# live regions, what it shows ("BRAILLE LINE"); play.mjs plays and reads that log.
# Usage: run.sh <site folder> <work folder>
set -euo pipefail
site=$(cd "$1" && pwd)
work=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" = 0 ]; then
  rm -rf "$work"
  mkdir -p "$work"
  chown nobody:nogroup "$work"
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$PATH" LANG=C.UTF-8 NODE_PATH="${NODE_PATH:-}" bash "$0" "$site" "$work"
fi

source "$here/../../../tests/ui/virtual_screen.sh"
need_tools Xvfb xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher orca script chromium node python3

mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
start_screen
start_accessibility_bus

start_orca  # sets log

NEMOKA_SITE=$site node "$here/play.mjs" "$log" "$work" || fail "see above; Orca's log is $log"
