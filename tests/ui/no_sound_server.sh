#!/usr/bin/env bash
# Starts the built program on a virtual screen with no sound server to play to: once with the
# server's address pointing at nothing, once at a server that takes the connection and never
# answers (libpulse would wait 30 s for it). Each time the splash, the main window and a stage
# with its countdown's clicks must come as usual, and the program must say nothing about sound.
# Not a timing test: bench/startup.sh measures how fast.
# Usage: no_sound_server.sh <nemoka executable> <work folder>
set -euo pipefail
exe=$1
work=$2
source "$(dirname "$0")/virtual_screen.sh"

need_tools Xvfb xdotool import convert python3
prepare_work
start_screen

# A socket that takes connections and never answers: a sound server that has hung.
python3 - "$work/hung" <<'PY' &
import os, signal, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
signal.pause()
PY
pids+=($!)
for _ in $(seq 50); do [ -S "$work/hung" ] && break; sleep 0.1; done
[ -S "$work/hung" ] || fail "the silent socket did not start"

play_without_sound() {  # $1: what the server's address is, $2: PULSE_SERVER
  local log=$work/program.$3.log
  PULSE_SERVER=$2 QT_QPA_PLATFORM=xcb "$program_exe" >"$log" 2>&1 &
  local pid=$!
  pids+=($pid)
  local splash
  splash=$(window_named 'ネモカⅢ') || fail "$1: no splash"
  geometry "$splash"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  local main
  main=$(window_named 'ネモカ Ⅲ') || fail "$1: no main window"
  geometry "$main"
  local mx=$X my=$Y
  # A stage: its countdown asks for four clicks; the board comes after four seconds.
  xdotool windowfocus --sync "$main" key ctrl+u
  xdotool mousemove $((mx + 376)) $((my + 20 + 580)) click 1
  local shown=
  for _ in $(seq 30); do
    sleep 0.5
    import -window root "$work/board.$3.png"
    if [ "$(pixel "$work/board.$3.png" $((mx + 40 + 580)) $((my + 20 + 22 + 500)))" = "0,192,0" ]; then
      shown=1
      break
    fi
  done
  [ -n "$shown" ] || fail "$1: no board after the countdown"
  # Nothing but the main window: no message box, no second window.
  [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 1 ] || fail "$1: the window went"
  xdotool search --onlyvisible --name '^ネモカⅢ$' >/dev/null 2>&1 && fail "$1: a message box is shown"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ ! -s "$log" ] || fail "$1: the program printed: $(head -c 500 "$log")"
}

play_without_sound "an address where no server is" "unix:$work/nothing-here" nothing
play_without_sound "a server that never answers" "unix:$work/hung" hung

echo "no sound server: ok (main window and a stage, nothing printed)"
