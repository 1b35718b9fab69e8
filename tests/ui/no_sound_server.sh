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

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import convert python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done

rm -rf "$work"
mkdir -p "$work/program" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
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

window_named() {  # waits up to 10 s for a visible window whose whole name is $1
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do echo "$id"; return 0; done
    sleep 0.1
  done
  return 1
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
pixel() {  # "r,g,b" of the screenshot $1 at $2,$3
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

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
