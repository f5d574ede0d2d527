#!/bin/bash
# Builds the pattern fuzz target with clang (address and undefined-behaviour
# sanitizers), replays the seed corpus, then fuzzes.
#   bash scripts/fuzz.sh          CI mode: fixed seed, bounded runs
#   bash scripts/fuzz.sh SECONDS  open-ended development run for SECONDS
# New findings go to a scratch corpus; copy each one that exposed a fault
# into fuzz/corpus/ together with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFC_TESTS=OFF -DFC_FUZZ=ON -DFC_SANITIZE=ON >/dev/null
ninja -C build-fuzz pattern_fuzz
fuzzer=build-fuzz/fuzz/pattern_fuzz
scratch=$(mktemp -d /tmp/pattern-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp fuzz/corpus/* "$scratch/"

echo "== replay of the seed corpus"
"$fuzzer" -runs=0 -timeout=10 -close_fd_mask=2 fuzz/corpus
echo "== fuzzing"
if [ $# -gt 0 ]; then
  "$fuzzer" -max_total_time="$1" -timeout=10 -close_fd_mask=2 -max_len=4096 "$scratch"
else
  "$fuzzer" -seed=12345 -runs="${FC_FUZZ_RUNS:-12000}" -timeout=10 -close_fd_mask=2 -max_len=4096 -rss_limit_mb=4096 "$scratch"
fi
