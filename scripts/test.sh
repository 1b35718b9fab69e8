#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

cmake --preset release
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)"

# The same rules compiled to WebAssembly, and the browser version played in Chromium.
scripts/test-web.sh

# The rules again under AddressSanitizer and UBSan, then a short run of each fuzz target.
cmake --preset sanitize
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize -j"$(nproc)"
scripts/run-fuzzers.sh "${FUZZ_SECONDS:-10}"
