#!/usr/bin/env bash
# Installs the build into a folder, makes the installed tree read-only as a system install is
# to its players, then plays the installed program on a virtual screen: splash, main window,
# quit through the game menu. The record files must land in $XDG_DATA_HOME/nemoka (mode 700),
# and nothing in the installed tree may change. Then twice more: with a FIFO where a record
# file belongs (told before the splash, the start goes on, the quit leaves it), and with a records folder that
# cannot be made (a message before any other window, then the game, which saves nothing).
# Usage: installed_copy.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2

source "$(dirname "$0")/virtual_screen.sh"
need_tools Xvfb xdotool
# The installed tree is made read-only below; give it back its write bits so the next run can
# remove it.
trap 'cleanup; [ -d "$work/prefix" ] && chmod -R u+w "$work/prefix"' EXIT

[ -d "$work/prefix" ] && chmod -R u+w "$work/prefix"
rm -rf "$work"
mkdir -p "$work/runtime" "$work/home" "$work/xdg"
chmod 700 "$work/runtime"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
[ -x "$prefix/games/nemoka" ] || fail "no games/nemoka in the installed tree"
[ -f "$prefix/share/nemoka/ネモカ.txt" ] || fail "no word list in share/nemoka"
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %m %s %T@\n' | sort); }
snapshot >"$work/before"

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_DATA_HOME=$work/xdg

start_screen

# Starts the installed program from another folder, as from a menu (it must find its data
# through games/../share), with the log $1.
start_program() {
  (cd "$work/home" && QT_QPA_PLATFORM=xcb "$prefix/games/nemoka" >"$1" 2>&1) &
  program_pid=$!
  pids+=($program_pid)
}
# Dismisses the splash $1, runs the check $2 (if any) while the main window shows, then quits
# through the game menu: Alt+G, its last entry やめる, Yes.
play_and_quit() {
  geometry "$1"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  main=$(window_named 'ネモカ Ⅲ') || fail "no main window"
  [ -z "${2:-}" ] || eval "$2"
  sleep 0.3
  xdotool windowfocus --sync "$main" key alt+g
  sleep 0.3
  xdotool key Up Return
  question=$(window_named 'ネモカⅢ') || fail "no quit question"
  xdotool windowfocus --sync "$question" key y
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "quitting through the menu did not end the program"
  return 0
}

records=$XDG_DATA_HOME/nemoka
start_program "$work/program.log"
splash=$(window_named 'ネモカⅢ') || fail "no splash window (log: $(cat "$work/program.log"))"
# The one-copy lock lies beside the records, not in the runtime folder.
play_and_quit "$splash" '[ -f "$records/nemoka3.lock" ] && [ ! -e "$work/runtime/nemoka3.lock" ] ||
  fail "the one-copy lock is not beside the records"'

[ "$(stat -c %a "$records")" = 700 ] || fail "$records has mode $(stat -c %a "$records"), not 700"
for f in nemoka.log Kiroku.log; do
  [ -s "$records/$f" ] || fail "$f not written in $records"
done
[ "$(wc -l <"$records/Kiroku.log")" -eq 1002 ] || fail "Kiroku.log is not a whole play-count file"

# The splash that follows the message box $1: the next window of that name.
splash_after() {
  local splash=
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '^ネモカⅢ$' 2>/dev/null); do
      [ "$id" != "$1" ] && splash=$id
    done
    [ -n "$splash" ] && break
    sleep 0.1
  done
  [ -n "$splash" ] || fail "no splash after the records message"
  echo "$splash"
}

# A FIFO where the best-games file belongs: never waited on, told with its path before the
# splash, and left where it is by the quit.
rm "$records/nemoka.log"
mkfifo "$records/nemoka.log"
start_program "$work/fifo.log"
box=$(window_named 'ネモカⅢ') || fail "the start hung on a FIFO (log: $(cat "$work/fifo.log"))"
for _ in $(seq 50); do grep -qF "$records/nemoka.log" "$work/fifo.log" && break; sleep 0.1; done
grep -qF "$records/nemoka.log" "$work/fifo.log" || fail "the FIFO is not told: $(cat "$work/fifo.log")"
xdotool windowfocus --sync "$box" key Return
splash=$(splash_after "$box")
play_and_quit "$splash"
[ -p "$records/nemoka.log" ] || fail "the quit replaced the FIFO"
rm "$records/nemoka.log"

# A records folder that cannot be made (XDG_DATA_HOME runs through a plain file): the player is
# told before any other window; the game then runs, and its quit writes nothing anywhere.
touch "$work/not-a-folder"
XDG_DATA_HOME=$work/not-a-folder/xdg start_program "$work/not_kept.log"
box=$(window_named 'ネモカⅢ') || fail "no message about the records"
grep -q '成績の記録を保存できません' "$work/not_kept.log" || fail "the first window is not the records message: $(cat "$work/not_kept.log")"
grep -qF "$work/not-a-folder" "$work/not_kept.log" || fail "the message does not say where: $(cat "$work/not_kept.log")"
xdotool search --onlyvisible --name '^ネモカ Ⅲ$' >/dev/null 2>&1 && fail "main window before the records message"
import -window root "$work/not_kept.png"
xdotool windowfocus --sync "$box" key Return
splash=$(splash_after "$box")
play_and_quit "$splash"
[ -f "$work/not-a-folder" ] || fail "the plain file in the way was changed"
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the installed tree changed"

echo "installed copy: ok (records in $records)"
