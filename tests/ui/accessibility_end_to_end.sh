#!/usr/bin/env bash
# Reads the built program through the desktop's accessibility bus, as a screen reader would:
# on a virtual screen with a private session bus and a private accessibility bus, it starts
# the program and hands over to a reader: read_accessibility.py (the default) plays stage 1
# with the mouse and checks what the bus says of the windows, the labels, the buttons and every
# card; play_by_keyboard.py clears stage 1 with the keyboard alone, hearing each card and verdict.
# Usage: accessibility_end_to_end.sh <nemoka executable> <work folder> [reader script]
set -euo pipefail
exe=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
reader=${3:-$here/read_accessibility.py}

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done
# The system's Python carries the bus's bindings; another Python on PATH may not.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"

rm -rf "$work"
mkdir -p "$work/program" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
unset GTK_USE_PORTAL
export NO_AT_BRIDGE=0
# A copy of the program folder, so nothing it writes lands in the build.
cp -a "$(dirname "$exe")/." "$work/program/"
program_exe=$work/program/$(basename "$exe")

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")

# A session bus of our own, then the accessibility bus on it (its registry starts on demand).
dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 \
  4>"$work/bus.address" 5>"$work/bus.pid"
pids+=($(cat "$work/bus.pid"))
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done

# The program's bridge asks the bus whether a tool listens; here it is told so.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$program_exe" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

/usr/bin/python3 "$reader" "$program_pid" "$work" ||
  fail "see above; the program's output is in $work/program.log"
