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

exe=/usr/bin/chromium  # virtual_screen.sh asks for a program; the page is served from $site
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

# Orca asks pgrep whether another Orca of the user runs: here it answers for this run alone.
mkdir -p "$work/bin"
cat >"$work/bin/pgrep" <<'EOS'
#!/bin/sh
for pid in $(/usr/bin/pgrep "$@"); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "NEMOKA_ORCA_RUN=$NEMOKA_ORCA_RUN" && echo "$pid"
done
exit 0
EOS
chmod +x "$work/bin/pgrep"
export NEMOKA_ORCA_RUN=$work

# Orca's log goes through a terminal so that each line reaches the file at once.
log=$work/orca.log
PATH=$work/bin:$PATH script --quiet --flush --return --command "orca -d speech --debug-file /dev/tty" \
  "$log" </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q "ORCA: Starting registry" "$log" 2>/dev/null && break; sleep 0.1; done
grep -q "ORCA: Starting registry" "$log" || fail "Orca did not start; see $log"

NEMOKA_SITE=$site node "$here/play.mjs" "$log" "$work" || fail "see above; Orca's log is $log"
