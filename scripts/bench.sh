#!/bin/bash
# Builds and runs the pattern benchmark (this engine, std::regex, PCRE2)
# and prints its table of ratios. Extra arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF -DFC_BENCH=ON >/dev/null
ninja -C build-bench pattern_bench >/dev/null
./build-bench/bench/pattern_bench --benchmark_min_time=0.2 "$@"
