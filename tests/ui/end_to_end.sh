#!/usr/bin/env bash
# Plays the built program on a virtual screen with a null sound card, as a player would:
# splash, main window, class, start, countdown, board, a give-back, quitting mid-stage through
# the commentary, the name and the record table, then the quit button; a missing word file;
# then a second game on words that are all one idiom, where four cards make 正解 and the clock
# runs out. The sound card is recorded throughout, and each of the five sounds must be found
# in the recording whole, sample for sample (sounds_heard.py).
# Usage: end_to_end.sh <nemoka executable> <work folder>
set -euo pipefail
exe=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/virtual_screen.sh"

need_tools Xvfb xdotool pulseaudio pactl parec import convert python3
# The program folder's copy: the record files it writes start from nothing.
prepare_work
prog=$work/program

# Word files for a folder that does not have them yet.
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

start_screen

# A sound server whose only card is a null sink we can record.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  -L module-native-protocol-unix -L "module-null-sink sink_name=test_sink" \
  -L module-always-sink >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "pulseaudio did not start"
pactl set-default-sink test_sink

# Everything the sound card plays, from here to the end. A low latency, so the recorder loses
# no more than the first few milliseconds of a sound; the monitor hands over nothing for about
# two seconds after the recorder connects, so nothing is played before three have passed.
parec --latency-msec=5 -d test_sink.monitor --format=s16le --rate=44100 --channels=2 >"$work/sink.raw" &
parec_pid=$!
pids+=($parec_pid)
recording_from=$(date +%s%N)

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
# start.wav plays as the main window loads.
recorded_ms=$(( ($(date +%s%N) - recording_from) / 1000000 ))
[ "$recorded_ms" -lt 3000 ] && sleep "$(awk -v ms=$((3000 - recorded_ms)) 'BEGIN { print ms / 1000 }')"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1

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
grep -q '起動してます。.*記録のフォルダ: /' <(tr '\n' ' ' <"$work/second.log") ||
  fail "the second copy's message does not name the records folder: $(cat "$work/second.log")"
[ "$(xdotool search --onlyvisible --name '^ネモカⅢ$' 2>/dev/null | wc -l)" -eq 0 ] || fail "second copy showed a splash"
xdotool windowfocus --sync "$refusal" key Return
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "the second copy did not end"

# The advanced class (Ctrl+U) has the shortest countdown: four seconds, a click each.
xdotool windowfocus --sync "$main" key ctrl+u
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
# The board is green, and the 6 x 6 block of white cards covers its top-left.
[ "$(pixel "$work/board.png" $((board_x + 580)) $((board_y + 500)))" = "0,192,0" ] || fail "no green board"
cards=$(red_mean "$work/board.png" $((board_x + 30)) $((board_y + 5)) 360 360)
awk -v m="$cards" 'BEGIN { exit !(m > 0.5) }' || fail "no cards on the board (red mean $cards)"
# Kept beside the work folder: the main window with the board in play.
convert "$work/board.png" -crop "1024x744+$mx+$my" +repage "$work/../board_in_play.png"

# A right click on the board gives the attempt back (modosu.wav). The balloons may lie over
# one place, never over both.
xdotool mousemove $((board_x + 560)) $((board_y + 60)) click 3
sleep 0.7
xdotool mousemove $((board_x + 560)) $((board_y + 470)) click 3
sleep 0.7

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

# A second game, on words that are all one idiom (一一一一): any four free cards make it, so
# 正解 needs no reading of the cards. Then the clock runs out: the time-out's sound.
prog_b=$work/program_b
cp -a "$prog/." "$prog_b/"
rm -f "$prog_b/nemoka.log" "$prog_b/Kiroku.log"
python3 - "$prog_b" <<'PY'
import sys
folder = sys.argv[1]
with open(f"{folder}/ネモカ.txt", "wb") as f:
    f.write("一一一一\r\n".encode("cp932") * 270)
with open(f"{folder}/熟語意味.txt", "wb") as f:
    f.write("一一一一,一の字ばかり。\r\n".encode("cp932") * 270)
PY
QT_QPA_PLATFORM=xcb "$prog_b/$(basename "$exe")" >"$work/program_b.log" 2>&1 &
game_b_pid=$!
pids+=($game_b_pid)
splash=$(window_named 'ネモカⅢ') || fail "no splash in the second game"
geometry "$splash"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
main=$(window_named 'ネモカ Ⅲ') || fail "no main window in the second game"
xdotool windowfocus --sync "$main" key ctrl+u
xdotool mousemove $((mx + 376)) $((my + menubar + 580)) click 1
for _ in $(seq 40); do
  sleep 0.5
  import -window root "$work/board_b.png"
  [ "$(pixel "$work/board_b.png" $((board_x + 580)) $((board_y + 500)))" = "0,192,0" ] && break
done
# Four cards of one column of the lower layer, in its rows 1, 2, 3 and 6 (which the upper
# layer covers nowhere), in a column the balloons are well clear of: found by their red and
# yellow on the board.
import -window root -crop "600x534+$board_x+$board_y" +repage ppm:"$work/board_b.ppm"
column=$(python3 - "$work/board_b.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
magic, size, depth, pixels = data.split(b"\n", 3)
width, height = map(int, size.split())
xs = []
for y in range(0, height, 2):
    for x in range(0, width, 2):
        r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
        if (r > 150 and g < 100 and b < 100) or (r > 180 and 140 < g < 220 and b < 90):
            xs.append(x)
left, right = (min(xs), max(xs)) if xs else (width, width)
# A card of column c spans 60c - 30 to 60c + 30; the balloons are about 94 wide.
for c in sorted(range(1, 7), key=lambda c: -min(abs(60 * c - left), abs(60 * c - right))):
    if 60 * c + 30 + 40 < left or 60 * c - 30 - 40 > right:
        print(c)
        break
else:
    print(1)
PY
)
for row in 1 2 3 6; do  # a card's middle is at 60c, 60r - 25 on the board
  xdotool mousemove $((board_x + 60 * column)) $((board_y + 60 * row - 25)) click 1
  sleep 0.15
done
# The fourth card makes the idiom: a click, then at once 正解's sound, which must be heard whole.
sleep 1
# Advanced class: 90 s on the clock, 4 more for the idiom found.
for _ in $(seq 150); do
  xdotool search --onlyvisible --name '^情報$' >/dev/null 2>&1 && break
  sleep 1
done
xdotool search --onlyvisible --name '^情報$' >/dev/null 2>&1 || fail "the second game's clock never ran out"
sleep 2  # bomb.wav is one second long
kill "$game_b_pid"

# The monitor hands over what the card played with a delay; then look for each sound.
sleep 3
kill "$parec_pid"
wait "$parec_pid" 2>/dev/null || true
# start.wav in both games; the countdowns' clicks (4 + 4) and three of the four card clicks
# (the fourth gives way to 正解); a give-back; 正解; the time-out.
python3 "$here/sounds_heard.py" "$work/sink.raw" "$prog" start.wav=2 click.wav=11 modosu.wav=1 \
  seikai.wav=1 bomb.wav=1 >"$work/heard.txt" 2>&1 || fail "$(cat "$work/heard.txt")"

echo "end to end: ok ($(cat "$work/heard.txt"); screenshots in $work)"
