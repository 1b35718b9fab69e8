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

# Orca without a speech server, writing what it says to its debug log $work/orca.log: sets log.
start_orca() {
  # Orca will not start beside another Orca of the same user anywhere on the machine, and with
  # --replace it would kill it: it asks pgrep. Its pgrep here answers for this run's processes
  # alone, so that runs side by side leave each other be.
  mkdir -p "$work/bin"
  cat >"$work/bin/pgrep" <<'EOF'
#!/bin/sh
for pid in $(/usr/bin/pgrep "$@"); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "NEMOKA_ORCA_RUN=$NEMOKA_ORCA_RUN" && echo "$pid"
done
exit 0
EOF
  chmod +x "$work/bin/pgrep"
  export NEMOKA_ORCA_RUN=$work

  # Orca writes its debug log through Python's buffered files, which reach the disk only in
  # blocks; written to a terminal they go line by line, so it writes to the terminal of
  # `script`, which copies each line into the log at once.
  log=$work/orca.log
  PATH=$work/bin:$PATH script --quiet --flush --return --command "orca -d speech --debug-file /dev/tty" \
    "$log" </dev/null >/dev/null 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 200); do grep -q "ORCA: Starting registry" "$log" 2>/dev/null && break; sleep 0.1; done
  grep -q "ORCA: Starting registry" "$log" || fail "Orca did not start; see $log"
}
