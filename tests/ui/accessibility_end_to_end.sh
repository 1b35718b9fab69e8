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

start_accessibility_bus

# The program's bridge asks the bus whether a tool listens; here it is told so.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$program_exe" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

/usr/bin/python3 "$reader" "$program_pid" "$work" ||
  fail "see above; the program's output is in $work/program.log"
