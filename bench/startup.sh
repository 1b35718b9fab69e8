#!/usr/bin/env bash
# Start-up time, memory and idle CPU of the game against the smallest Qt Widgets window, run
# alternately on a virtual screen. Not a test: it prints figures.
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
# A null sound card, as on a machine with sound (the game opens the sound device at start).
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  -L module-native-protocol-unix -L "module-null-sink sink_name=bench_sink" \
  -L module-always-sink >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

log_line() { grep -m1 "^$2" "$1" 2>/dev/null || true; }
wait_for() {  # file pattern [tries]: waits until a line of the log starts with pattern
  for _ in $(seq "${3:-200}"); do grep -q "^$2" "$1" 2>/dev/null && return 0; sleep 0.02; done
  return 1
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

: >"$work/minimal.first" >"$work/minimal.rss" >"$work/game.first" >"$work/game.main" >"$work/game.rss" >"$work/game.cpu"
for run in $(seq "$runs"); do
  # The minimal window: time to its window mapped, and its memory a second later.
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

  # The game: the splash mapped; dismissed by a click; the main window mapped.
  rm -f "$work/program/nemoka.log" "$work/program/Kiroku.log"
  "$bin/map_wait" "$work/program/nemoka" >"$work/map.log" &
  waiter=$!
  wait_for "$work/map.log" "map " || { echo "the splash never mapped" >&2; exit 1; }
  start=$(log_line "$work/map.log" start | cut -d' ' -f2)
  pid=$(log_line "$work/map.log" start | cut -d' ' -f3)
  splash_line=$(log_line "$work/map.log" "map ")
  mapped=$(echo "$splash_line" | cut -d' ' -f2)
  splash_id=$(echo "$splash_line" | cut -d' ' -f3)
  echo $(( (mapped - start) / 1000 )) >>"$work/game.first"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$splash_id")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.2
  clicked=$(date +%s%N)
  xdotool click 1
  wait_for "$work/map.log" "map .* ネモカ Ⅲ" || { echo "the main window never mapped" >&2; exit 1; }
  main=$(grep -m1 "^map .* ネモカ Ⅲ" "$work/map.log" | cut -d' ' -f2)
  echo $(( (main - clicked) / 1000 )) >>"$work/game.main"
  sleep 1
  rss_kb "$pid" >>"$work/game.rss"

  # A stage in play (advanced class: 4-second countdown), then twenty seconds of its clock
  # and wandering picture.
  main_id=$(grep -m1 "^map .* ネモカ Ⅲ" "$work/map.log" | cut -d' ' -f3)
  eval "$(xdotool getwindowgeometry --shell "$main_id")"
  xdotool windowfocus --sync "$main_id" key ctrl+u
  xdotool mousemove $((X + 376)) $((Y + 600)) click 1
  sleep 6
  t0=$(cpu_ticks "$pid"); sleep 20; t1=$(cpu_ticks "$pid")
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f\n", 100 * d / hz / 20 }' >>"$work/game.cpu"
  kill "$pid"; wait "$waiter" 2>/dev/null || true
done

mf=$(median <"$work/minimal.first"); gf=$(median <"$work/game.first")
mr=$(median <"$work/minimal.rss"); gr=$(median <"$work/game.rss")
gm=$(median <"$work/game.main"); gc=$(median <"$work/game.cpu")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "runs: $runs each, alternating; medians"
printf 'first window mapped:   game %6.1f ms   minimal %6.1f ms   ratio %s (goal <= 1.5)\n' \
  "$(awk -v v="$gf" 'BEGIN{print v/1000}')" "$(awk -v v="$mf" 'BEGIN{print v/1000}')" "$(ratio "$gf" "$mf")"
printf 'click on splash to main window mapped: %6.1f ms (goal <= 50)\n' "$(awk -v v="$gm" 'BEGIN{print v/1000}')"
printf 'resident memory:       game %6.1f MB   minimal %6.1f MB   ratio %s (goal <= 1.3)\n' \
  "$(awk -v v="$gr" 'BEGIN{print v/1024}')" "$(awk -v v="$mr" 'BEGIN{print v/1024}')" "$(ratio "$gr" "$mr")"
printf 'CPU while a stage is played: %s %% of one core (goal < 0.5)\n' "$gc"
