#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the site into build/web/site (a static
# folder that any web host can serve) and serves it on this machine's loopback address only.
# The last line printed before it serves is the address to open.
# Usage: scripts/web.sh [--port N] [--build-only]   (NEMOKA_PORT=N works too; default 8080,
#        or a free port when 8080 is taken)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${NEMOKA_PORT:-}
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done

bash "$root/scripts/install-deps.sh" web
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
[ -f build/web/site/index.html ] || echo "note: build/web/site has no page (index.html) yet" >&2
[ "$serve" = 1 ] || exit 0
exec python3 "$root/tools/web/serve.py" --directory "$root/build/web/site" ${port:+--port "$port"}
