#!/usr/bin/env bash
# Plays the built program on a virtual screen with a null sound card, as a player would:
# splash, main window, class, start, countdown, board, a sound on the sink, quitting mid-stage
# through the commentary, the name and the record table, then the quit button.
# Usage: end_to_end.sh <nemoka executable> <work folder>
set -euo pipefail
exe=$1
work=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool pulseaudio pactl parec sox import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done

rm -rf "$work"
mkdir -p "$work/program" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
# A copy of the program folder, so the record files it writes start from nothing.
cp -a "$(dirname "$exe")/." "$work/program/"
prog=$work/program
program_exe=$prog/$(basename "$exe")

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
source "$(dirname "$0")/virtual_screen.sh"

# Word files and a wave file for a folder that does not have them yet.
if [ ! -f "$prog/ネモカ.txt" ]; then
  python3 - "$prog" <<'PY'
import sys
folder = sys.argv[1]
words = ["".join(chr(0x4E00 + 4 * i + j) for j in range(4)) for i in range(270)]
with open(f"{folder}/ネモカ.txt", "wb") as f:
    f.write("".join(w + "\r\n" for w in words).encode("cp932"))
with open(f"{folder}/熟語意味.txt", "wb") as f:
    f.write("".join(f"{w},意味。\r\n" for w in words).encode("cp932"))
PY
fi
if [ ! -f "$prog/click.wav" ]; then
  sox -n -r 44100 -b 16 -c 1 "$prog/click.wav" synth 0.15 sine 880 vol 0.8
fi

# The virtual screen; -displayfd picks a free display, so parallel runs never collide.
start_virtual_screen

# A sound server whose only card is a null sink we can record.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  -L module-native-protocol-unix -L "module-null-sink sink_name=test_sink" \
  -L module-always-sink >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "pulseaudio did not start"
pactl set-default-sink test_sink

pixel() {  # "r,g,b" of the screenshot $1 at $2,$3
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
red_mean() {  # mean of the red channel (0..1) over a w x h area at x, y of screenshot $1
  convert "$1" -crop "$4x$5+$2+$3" -channel R -separate -format '%[fx:mean]' info:
}

QT_QPA_PLATFORM=xcb "$program_exe" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# The splash first, alone; a click on its logo dismisses it.
splash=$(window_named 'ネモカⅢ') || fail "no splash window"
xdotool search --onlyvisible --name '^ネモカ Ⅲ$' >/dev/null 2>&1 && fail "main window before the splash was dismissed"
import -window root "$work/splash.png"
geometry "$splash"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
splash_closed_ms=$(( $(date +%s%N) / 1000000 ))

main=$(window_named 'ネモカ Ⅲ') || fail "no main window titled ネモカ Ⅲ"
geometry "$main"
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 744 ] || fail "main window is ${WIDTH}x$HEIGHT"
[ "$X" -eq 128 ] && [ "$Y" -eq 0 ] || fail "main window at $X,$Y, not centred at the top"
mx=$X my=$Y
sleep 0.5

# A second copy is refused with its message, before any window of its own.
QT_QPA_PLATFORM=xcb "$program_exe" >"$work/second.log" 2>&1 &
second_pid=$!
pids+=($second_pid)
refusal=$(window_named 'ネモカV3') || fail "the second copy showed no message"
[ "$(xdotool search --onlyvisible --name '^ネモカⅢ$' 2>/dev/null | wc -l)" -eq 0 ] || fail "second copy showed a splash"
xdotool windowfocus --sync "$refusal" key Return
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "the second copy did not end"

# The advanced class (Ctrl+U) has the shortest countdown: four seconds, a click each.
xdotool windowfocus --sync "$main" key ctrl+u
# start.wav plays as the main window loads; the null sink can hold it up to two seconds, so
# record only once it is surely out, and only the countdown's clicks can be heard.
waited_ms=$(( $(date +%s%N) / 1000000 - splash_closed_ms ))
[ "$waited_ms" -lt 3500 ] && sleep "$(awk -v ms=$((3500 - waited_ms)) 'BEGIN { print ms / 1000 }')"
parec -d test_sink.monitor --format=s16le --rate=44100 --channels=2 >"$work/sink.raw" &
parec_pid=$!
pids+=($parec_pid)
menubar=20  # the start button's middle is 580 below the menu bar
xdotool mousemove $((mx + 376)) $((my + menubar + 580)) click 1
sleep 1.5
import -window root "$work/countdown.png"
board_x=$((mx + 40)) board_y=$((my + menubar + 22))
# During the countdown the board is hidden: the window's grey shows there.
[ "$(pixel "$work/countdown.png" $((board_x + 580)) $((board_y + 500)))" = "224,224,224" ] ||
  fail "the board shows during the countdown"
# The board shows when the countdown ends (about 4 s after the start; allow for a slow machine).
for _ in $(seq 40); do
  sleep 0.5
  import -window root "$work/board.png"
  [ "$(pixel "$work/board.png" $((board_x + 580)) $((board_y + 500)))" = "0,192,0" ] && break
done
sleep 0.3
import -window root "$work/board.png"
# The null sink plays in blocks of up to two seconds: give the last click time to come out.
sleep 2.5
kill "$parec_pid"
# The board is green, and the 6 x 6 block of white cards covers its top-left.
[ "$(pixel "$work/board.png" $((board_x + 580)) $((board_y + 500)))" = "0,192,0" ] || fail "no green board"
cards=$(red_mean "$work/board.png" $((board_x + 30)) $((board_y + 5)) 360 360)
awk -v m="$cards" 'BEGIN { exit !(m > 0.5) }' || fail "no cards on the board (red mean $cards)"
# Kept beside the work folder: the main window with the board in play.
convert "$work/board.png" -crop "1024x744+$mx+$my" +repage "$work/../board_in_play.png"

# The countdown's clicks reached the sound card.
amplitude=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sink.raw" -n stat 2>&1 |
            awk '/Maximum amplitude/ { print $3 }')
awk -v a="${amplitude:-0}" 'BEGIN { exit !(a > 0.05) }' || fail "silence on the sink (max amplitude ${amplitude:-none})"

# Quit mid-stage; close the commentary by its close box (Esc), give a name, close the table.
xdotool mousemove $((mx + 680)) $((my + menubar + 580)) click 1
info=$(window_named '情報') || fail "no commentary window"
# Kept beside the work folder too: the commentary window, as the software centre shows it.
sleep 0.3
geometry "$info"
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/../commentary_window.png"
xdotool windowfocus --sync "$info" key Escape
name=$(window_named '名前入力') || fail "no name input box"
xdotool windowfocus --sync "$name" type 'e2e'
xdotool key Return
table=$(window_named '成績表') || fail "no record table"
import -window root "$work/records.png"
xdotool windowfocus --sync "$table" key Escape
sleep 0.5

# The quit button saves both record files and ends the program.
xdotool mousemove $((mx + 900)) $((my + menubar + 580)) click 1
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the quit button did not end the program"
[ -s "$prog/nemoka.log" ] || fail "nemoka.log not written"
[ -s "$prog/Kiroku.log" ] || fail "Kiroku.log not written"
grep -q 'e2e' "$prog/nemoka.log" || fail "the name is not in nemoka.log"
# A word file that cannot be read is reported in a message box, and the program ends.
mv "$prog/熟語意味.txt" "$prog/熟語意味.txt.away"
QT_QPA_PLATFORM=xcb "$program_exe" >"$work/bad_words.log" 2>&1 &
bad_pid=$!
pids+=($bad_pid)
splash=$(window_named 'ネモカⅢ') || fail "no splash before the word files are read"
geometry "$splash"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^ネモカⅢ$' 2>/dev/null | grep -qx "$splash" || break
  sleep 0.1
done
error_box=$(window_named 'ネモカⅢ') || fail "no message about the missing word file"
[ "$error_box" != "$splash" ] || fail "the splash did not close"
import -window root "$work/bad_words.png"
xdotool search --onlyvisible --name '^ネモカ Ⅲ$' >/dev/null 2>&1 && fail "main window shown without word files"
xdotool windowfocus --sync "$error_box" key Return
for _ in $(seq 50); do kill -0 "$bad_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bad_pid" 2>/dev/null && fail "the program did not end after the word file message"
mv "$prog/熟語意味.txt.away" "$prog/熟語意味.txt"

# Without its idiom list the folder holds no game data: before any window of its own, the
# program says which folders it tried, and ends with a failure status.
mv "$prog/ネモカ.txt" "$prog/ネモカ.txt.away"
set +e
(QT_QPA_PLATFORM=xcb "$program_exe" >"$work/no_data.log" 2>&1; echo $? >"$work/no_data.status") &
no_data_pid=$!
set -e
pids+=($no_data_pid)
box=$(window_named 'ネモカⅢ') || fail "no message about the missing data"
import -window root "$work/no_data.png"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 50); do kill -0 "$no_data_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$no_data_pid" 2>/dev/null && fail "the program did not end after the missing data message"
[ "$(cat "$work/no_data.status")" = 1 ] || fail "exit status $(cat "$work/no_data.status") without data"
grep -qF "$prog/" "$work/no_data.log" || fail "the message does not name $prog/: $(cat "$work/no_data.log")"
mv "$prog/ネモカ.txt.away" "$prog/ネモカ.txt"

echo "end to end: ok (sink amplitude $amplitude, screenshots in $work)"
