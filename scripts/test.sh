#!/bin/bash
# Installs what is needed, builds everything and runs the whole test suite
# (the end-to-end tests run in simulated servers: needs root).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
build=${FC_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
ninja -C "$build" -j"$(nproc)"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
