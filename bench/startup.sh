#!/usr/bin/env bash
# Start-up time, memory and idle CPU of the game against the smallest Qt Widgets window, run
# alternately on a virtual screen; and the game's start-up when there is no sound server, or
# one that never answers. Not a test: it prints figures.
# Usage: bench/startup.sh [build folder (default build/release)] [runs (default 7)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-7}
bin=$build/bin
for f in nemoka minimal_window map_wait; do
  [ -x "$bin/$f" ] || { echo "build $bin/$f first (cmake --build $build --target $f)" >&2; exit 1; }
done

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work QT_QPA_PLATFORM=xcb
cp -a "$bin/." "$work/program/" 2>/dev/null || { mkdir "$work/program"; cp -a "$bin/." "$work/program/"; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
# A null sound card, as on a machine with sound (the game connects to the server at start).
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  -L module-native-protocol-unix -L "module-null-sink sink_name=bench_sink" \
  -L module-always-sink >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
# A socket that takes connections and never answers: a sound server that has hung (libpulse
# waits 30 s for its first answer).
python3 -c 'import signal, socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(64); signal.pause()' "$work/hung" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/hung" ] && break; sleep 0.1; done

log_line() { grep -m1 "^$2" "$1" 2>/dev/null || true; }
wait_for() {  # file pattern [tries]: waits until a line of the log starts with pattern
  for _ in $(seq "${3:-200}"); do grep -q "^$2" "$1" 2>/dev/null && return 0; sleep 0.02; done
  return 1
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# Nanoseconds on a CPU, summed over the threads: the clock ticks of /proc/<pid>/stat count in
# hundredths of a second, too coarse for a figure near half a percent over twenty seconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d\n", ns }'; }
geometry() {  # sets X, Y, WIDTH and HEIGHT of window $1
  local shell
  shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) ||
    { echo "no window '$1'; the map log:" >&2; cat "$work/map.log" >&2; exit 1; }
  eval "$shell"
}
# start_game <name> [VARIABLE=value...]: starts the game with that environment; appends the
# time to its splash mapped to <name>.first and from a click on the splash to its main window
# mapped to <name>.main; leaves the game running, its process in $pid, its waiter in $waiter
# and its main window in $main_id.
start_game() {
  local name=$1
  shift
  rm -f "$work/program/nemoka.log" "$work/program/Kiroku.log" "$work/map.log"
  env "$@" "$bin/map_wait" "$work/program/nemoka" >"$work/map.log" &
  waiter=$!
  wait_for "$work/map.log" "map " || { echo "the splash never mapped ($name)" >&2; exit 1; }
  local start mapped splash_line splash_id clicked main
  start=$(log_line "$work/map.log" start | cut -d' ' -f2)
  pid=$(log_line "$work/map.log" start | cut -d' ' -f3)
  splash_line=$(log_line "$work/map.log" "map ")
  mapped=$(echo "$splash_line" | cut -d' ' -f2)
  splash_id=$(echo "$splash_line" | cut -d' ' -f3)
  echo $(( (mapped - start) / 1000 )) >>"$work/$name.first"
  sleep 0.5
  geometry "$splash_id"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.2
  clicked=$(date +%s%N)
  xdotool click 1
  wait_for "$work/map.log" "map .* ネモカ Ⅲ" || { echo "the main window never mapped ($name)" >&2; exit 1; }
  main=$(grep -m1 "^map .* ネモカ Ⅲ" "$work/map.log" | cut -d' ' -f2)
  main_id=$(grep -m1 "^map .* ネモカ Ⅲ" "$work/map.log" | cut -d' ' -f3)
  echo $(( (main - clicked) / 1000 )) >>"$work/$name.main"
}
stop_game() { kill "$pid"; wait "$waiter" 2>/dev/null || true; }
median() { sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

: >"$work/minimal.first" >"$work/minimal.rss" >"$work/game.first" >"$work/game.main" >"$work/game.rss" >"$work/game.cpu"
: >"$work/no_server.first" >"$work/no_server.main" >"$work/hung_server.first" >"$work/hung_server.main"
for run in $(seq "$runs"); do
  # The minimal window: time to its window mapped, and its memory a second later. (Each log
  # is removed first: a waiter started in the background may not yet have emptied it, and
  # the last program's lines would be read for this one's.)
  rm -f "$work/map.log"
  "$bin/map_wait" "$work/program/minimal_window" >"$work/map.log" &
  waiter=$!
  wait_for "$work/map.log" "map " || { echo "minimal window never mapped" >&2; exit 1; }
  start=$(log_line "$work/map.log" start | cut -d' ' -f2)
  pid=$(log_line "$work/map.log" start | cut -d' ' -f3)
  mapped=$(log_line "$work/map.log" "map " | cut -d' ' -f2)
  echo $(( (mapped - start) / 1000 )) >>"$work/minimal.first"
  sleep 1
  rss_kb "$pid" >>"$work/minimal.rss"
  kill "$pid"; wait "$waiter" 2>/dev/null || true

  # The game: the splash mapped; dismissed by a click; the main window mapped (start.wav
  # plays); its memory a second later.
  start_game game
  sleep 1
  rss_kb "$pid" >>"$work/game.rss"
  pactl list clients | grep -q 'application.name = "ネモカⅢ"' ||
    { echo "the game is not connected to the sound server" >&2; exit 1; }

  # A stage in play (advanced class: 4-second countdown), then twenty seconds of its clock
  # and wandering picture.
  geometry "$main_id"
  xdotool windowfocus --sync "$main_id" key ctrl+u
  xdotool mousemove $((X + 376)) $((Y + 600)) click 1
  sleep 6
  t0=$(cpu_ns "$pid"); sleep 20; t1=$(cpu_ns "$pid")
  awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f\n", 100 * d / 1e9 / 20 }' >>"$work/game.cpu"
  stop_game

  # The same start with no sound server, and with one that never answers.
  start_game no_server PULSE_SERVER="unix:$work/nothing-here"
  stop_game
  start_game hung_server PULSE_SERVER="unix:$work/hung"
  stop_game
done

mf=$(median <"$work/minimal.first"); gf=$(median <"$work/game.first")
mr=$(median <"$work/minimal.rss"); gr=$(median <"$work/game.rss")
gm=$(median <"$work/game.main"); gc=$(median <"$work/game.cpu")
nf=$(median <"$work/no_server.first"); nm=$(median <"$work/no_server.main")
hf=$(median <"$work/hung_server.first"); hm=$(median <"$work/hung_server.main")
ms() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "runs: $runs each, alternating; medians"
printf 'first window mapped:   game %6.1f ms   minimal %6.1f ms   ratio %s (goal <= 1.5)\n' \
  "$(awk -v v="$gf" 'BEGIN{print v/1000}')" "$(awk -v v="$mf" 'BEGIN{print v/1000}')" "$(ratio "$gf" "$mf")"
printf 'click on splash to main window mapped: %6.1f ms (goal <= 50)\n' "$(awk -v v="$gm" 'BEGIN{print v/1000}')"
printf 'no sound server:       first window %s ms, click to main window %s ms\n' "$(ms "$nf")" "$(ms "$nm")"
printf 'server never answers:  first window %s ms, click to main window %s ms\n' "$(ms "$hf")" "$(ms "$hm")"
printf 'resident memory:       game %6.1f MB   minimal %6.1f MB   ratio %s (goal <= 1.3)\n' \
  "$(awk -v v="$gr" 'BEGIN{print v/1024}')" "$(awk -v v="$mr" 'BEGIN{print v/1024}')" "$(ratio "$gr" "$mr")"
printf 'CPU while a stage is played: %s %% of one core (goal < 0.5)\n' "$gc"
