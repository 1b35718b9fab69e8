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
source "$here/virtual_screen.sh"
reader=${3:-$here/read_accessibility.py}

need_tools Xvfb xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher
# The system's Python carries the bus's bindings; another Python on PATH may not.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"

prepare_work
unset GTK_USE_PORTAL
export NO_AT_BRIDGE=0
start_screen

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
