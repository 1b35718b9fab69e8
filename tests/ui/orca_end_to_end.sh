#!/usr/bin/env bash
# Plays the built program with the keyboard alone while a real screen reader, Orca, listens:
# on a virtual screen with a private session bus and accessibility bus, Orca runs without a
# speech server (-d speech) and writes what it would say to its debug log as lines
# "SPEECH OUTPUT: '…'"; play_with_orca.py plays stage 1 to its clear, quits stage 2 and lets an
# advanced game run out of time, waiting on that log, and checks what it holds.
# Usage: orca_end_to_end.sh <nemoka executable> <work folder>
set -euo pipefail
exe=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/virtual_screen.sh"

need_tools Xvfb xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher orca script
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"

prepare_work
# Orca keeps its settings in the run's home.
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset GTK_USE_PORTAL
export NO_AT_BRIDGE=0
start_screen
start_accessibility_bus

start_orca  # sets log

# The program's bridge asks the bus at start whether a tool listens, and may learn it only
# after the splash has shown; here it is told at once.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$program_exe" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

/usr/bin/python3 "$here/play_with_orca.py" "$program_pid" "$log" ||
  fail "see above; Orca's log is $log, the program's output $work/program.log"
