# What the scripts that run the real program on a virtual screen share. Sourced after `exe`
# (the program) and `work` (a folder of the run's own) are set.
# shellcheck shell=bash

fail() { echo "FAIL: $*" >&2; exit 1; }

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
  done
}

# Every process the run starts is listed here, and ended with the run.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A fresh work folder with private runtime and home folders (the program's lock, the buses'
# and the sound server's files), and a copy of the program folder in $work/program, so that
# nothing the program writes lands in the build: sets program_exe.
prepare_work() {
  rm -rf "$work"
  mkdir -p "$work/program" "$work/runtime" "$work/home"
  chmod 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
  cp -a "$(dirname "$exe")/." "$work/program/"
  program_exe=$work/program/$(basename "$exe")
}

# The virtual screen; -displayfd picks a free display, so parallel runs never collide.
start_screen() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
}

# A session bus of the run's own, then the accessibility bus on it (its registry starts on
# demand), as a desktop session has them: exports DBUS_SESSION_BUS_ADDRESS.
start_accessibility_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 \
    4>"$work/bus.address" 5>"$work/bus.pid"
  pids+=($(cat "$work/bus.pid"))
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the accessibility bus did not start"
}

window_named() {  # waits up to 10 s for a visible window whose whole name is $1
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do echo "$id"; return 0; done
    sleep 0.1
  done
  return 1
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }  # sets X, Y, WIDTH, HEIGHT
pixel() {  # "r,g,b" of the screenshot $1 at $2,$3
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
