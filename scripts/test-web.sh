#!/usr/bin/env bash
# The browser version's tests: builds the site, runs the rules' tests compiled to WebAssembly
# under node, then plays the site in Debian's Chromium (web/tests). Expects the desktop's
# release build (the export check reads the exported records with the desktop's reader).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

cmake --preset web
cmake --build --preset web -j"$(nproc)"
ctest --preset web -j"$(nproc)"

# The test driver comes from the npm registry, pinned by web/tests/package-lock.json.
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
cmake --build --preset release --target record_files_rewrite -j"$(nproc)"
(cd web/tests && NEMOKA_SITE="$PWD/../../build/web/site" NEMOKA_NATIVE_BIN="$PWD/../../build/release/bin" \
   node --test --test-concurrency=1)
