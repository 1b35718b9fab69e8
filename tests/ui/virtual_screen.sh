# Sourced by the end-to-end scripts: a virtual screen and the window helpers they share.
# The caller defines fail, the array pids (ended on exit) and the work folder $work.

start_virtual_screen() {  # Xvfb on a free display (-displayfd), exported as DISPLAY
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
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
