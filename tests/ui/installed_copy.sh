#!/usr/bin/env bash
# Installs the build into a folder, makes the installed tree read-only as a system install is
# to its players, then plays the installed program on a virtual screen: splash, main window,
# quit through the game menu. The record files must land in $XDG_DATA_HOME/nemoka (mode 700),
# and nothing in the installed tree may change.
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

# Started from another folder, as from a menu: it must find its data through games/../share.
(cd "$work/home" && QT_QPA_PLATFORM=xcb "$prefix/games/nemoka" >"$work/program.log" 2>&1) &
program_pid=$!
pids+=($program_pid)

splash=$(window_named 'ネモカⅢ') || fail "no splash window (log: $(cat "$work/program.log"))"
geometry "$splash"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
main=$(window_named 'ネモカ Ⅲ') || fail "no main window"
sleep 0.3

# Game menu (Alt+G), its last entry やめる, then Yes to the question.
xdotool windowfocus --sync "$main" key alt+g
sleep 0.3
xdotool key Up Return
question=$(window_named 'ネモカⅢ') || fail "no quit question"
xdotool windowfocus --sync "$question" key y
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "quitting through the menu did not end the program"

records=$XDG_DATA_HOME/nemoka
[ "$(stat -c %a "$records")" = 700 ] || fail "$records has mode $(stat -c %a "$records"), not 700"
for f in nemoka.log Kiroku.log; do
  [ -s "$records/$f" ] || fail "$f not written in $records"
done
[ "$(wc -l <"$records/Kiroku.log")" -eq 1002 ] || fail "Kiroku.log is not a whole play-count file"
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the installed tree changed"

echo "installed copy: ok (records in $records)"
