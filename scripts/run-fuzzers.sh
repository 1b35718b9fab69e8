#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build for the given number of seconds (default 10),
# starting from its seed corpus. A long run: scripts/run-fuzzers.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
bin=build/sanitize/fuzz
status=0
for target in fuzz_field_reader fuzz_word_files fuzz_record_files; do
  [ -x "$bin/$target" ] || { echo "missing $bin/$target" >&2; exit 1; }
  work=$(mktemp -d)
  cp -r fuzz/corpus/"$target"/. "$work"/ 2>/dev/null || true
  echo "== $target, ${seconds}s"
  if ! "$bin/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" "$work" 2>"$work.log"; then
    status=1; cat "$work.log" >&2
  fi
  grep -E 'stat::number_of_executed_units|Done' "$work.log" || true
  rm -rf "$work" "$work.log"
done
exit $status
