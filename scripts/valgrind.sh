#!/bin/bash
# Runs the end-to-end suite with every executable under test run by
# valgrind's memcheck inside its simulated server (FC_TEST_WRAPPER, read by
# the harness in sim/sim_server.h). A memory error or a definite leak makes
# that run exit with 99, which fails its test. Suppressions: only for
# system libraries, each with its reason (tests/valgrind.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
build=${FC_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j"$(nproc)"
# -q: only errors on standard error, which some tests compare;
# --vgdb=no: no debugger FIFOs in the simulated server's /tmp.
export FC_TEST_WRAPPER="valgrind -q --vgdb=no --error-exitcode=99 --leak-check=full \
--errors-for-leak-kinds=definite --suppressions=$PWD/tests/valgrind.supp"
ctest --test-dir "$build" -R e2e -j"$(nproc)" --output-on-failure
