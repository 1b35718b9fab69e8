#!/usr/bin/env bash
# The browser build's benchmarks: installs the pinned browser driver (npm ci), builds the site,
# and runs bench/web/bench.js; with --desktop, then bench/startup.sh for the desktop program's
# figures beside them (needs the release build: cmake --build --preset release).
# Usage: bench/web/run.sh [first-frame|weight|cpu|all] [--runs N] [--stub] [--list] [--desktop]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
args=() desktop=0
for a in "$@"; do
  if [ "$a" = --desktop ]; then desktop=1; else args+=("$a"); fi
done

bash "$root/scripts/install-deps.sh" web
(cd "$root/bench/web" && npm ci --no-audit --no-fund --silent)
(cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web -j2 >/dev/null)
node "$root/bench/web/bench.js" "${args[@]}"
if [ "$desktop" = 1 ]; then
  echo "the desktop program (bench/startup.sh, 3 runs):"
  bash "$root/bench/startup.sh" "$root/build/release" 3
fi
